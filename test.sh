#!/usr/bin/env bash
# Sets up the machine, builds Ovra with warnings as errors, and runs every test:
#  1. the normal build (build/): the whole suite, three times over (a test that fails once fails);
#  2. the sanitizer build (build-sanitize/: AddressSanitizer, UndefinedBehaviorSanitizer and leak
#     checking): the whole suite once, then a fixed-seed fuzzing of every reader of server answers.
# OVRA_TEST_FLAVOUR=normal or OVRA_TEST_FLAVOUR=sanitize runs one of the two.
# OVRA_SANITIZE_TESTS takes a ctest name pattern to run fewer programs under the sanitizers.
# OVRA_FUZZ_RUNS sets the mutated inputs per reader (default 20000; scripts/fuzz.sh runs
# libFuzzer for longer), OVRA_REPEATS the runs of each test in the normal build (default 3; a test
# passes only if every run passes).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/setup.sh

flavour="${OVRA_TEST_FLAVOUR:-all}"
case "$flavour" in all | normal | sanitize) ;; *) echo "test.sh: unknown OVRA_TEST_FLAVOUR $flavour" >&2; exit 2 ;; esac
jobs="$(nproc)"
# Most tests spend their time waiting for timers and the in-process server, not computing: twice
# as many at once as there are cores keeps the cores busy.
test_jobs=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen

# Each step's time, written as it ends and again in the summary at the end.
timings=()
step() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-34s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name: $((SECONDS - start)) s"
}
summary() {
  echo "== times of the steps"
  printf '  %s\n' "${timings[@]}"
  echo "  total                              $((SECONDS - run_start)) s"
}
run_start=$SECONDS

# Runs a suite with ctest; when a test fails, its failures are written again at the end, where a
# log cut to its last lines still shows them.
suite() {
  local dir="$1"
  shift
  ctest --test-dir "$dir" "$@" && return 0
  local status=$?
  echo "== the failures again (the first of them)"
  grep -hE -A1 '^FAIL!' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null | cut -c1-400 | head -n 24
  return "$status"
}

# The two build folders take about 4 GB; when the disk runs out, a build step fails on it. The free
# space is written at the start and, with what each build folder takes, at the end.
disk() {
  echo "== disk: $(df -h --output=avail . | tail -1 | tr -d ' ') free; $*"
}
disk "before the builds"

# Whole libraries compile as a few large units: much less work for a full build.
configure() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRA_WERROR=ON -DOVRA_UNITY_BUILD=ON "$@" >/dev/null
}

if [[ "$flavour" != sanitize ]]; then
  build_dir="${OVRA_BUILD_DIR:-build}"
  echo "== normal build: $build_dir"
  step "normal configure" configure "$build_dir"
  step "normal build" cmake --build "$build_dir" --parallel
  step "suite, repeated" suite "$build_dir" --output-on-failure --parallel "$test_jobs" --timeout 300 \
    --repeat "until-fail:${OVRA_REPEATS:-3}"
fi

if [[ "$flavour" != normal ]]; then
  sanitize_dir="${OVRA_SANITIZE_BUILD_DIR:-build-sanitize}"
  echo "== sanitizer build: $sanitize_dir"
  step "sanitizer configure" configure "$sanitize_dir" -DOVRA_SANITIZE=ON -DOVRA_BUILD_BENCH=OFF
  sanitize_tests="${OVRA_SANITIZE_TESTS:-all}"
  [[ "$sanitize_tests" == all ]] && sanitize_tests="."
  # Every test program (ovra-tests), the local server and the fuzzer; not the client or benchmarks.
  step "sanitizer build" cmake --build "$sanitize_dir" --parallel --target ovra-tests ovra-fuzz ovra-devserver
  source tests/sanitizers/options.sh
  # (Without the suite's short fuzzing: the full fuzzing below runs the same readers.)
  step "tests under the sanitizers" suite "$sanitize_dir" --output-on-failure --parallel "$test_jobs" \
    --timeout 600 -R "$sanitize_tests" -E '^fuzz_readers$'
  echo "== fuzzing the readers of server answers under the sanitizers"
  step "fuzzing" "$sanitize_dir/tests/fuzz/ovra-fuzz" --runs "${OVRA_FUZZ_RUNS:-20000}" --seed 1 --jobs "$jobs"
fi
disk "build folders: $(du -sh "${build_dir:-}" "${sanitize_dir:-}" 2>/dev/null | awk '{print $2 " " $1}' | paste -sd ' ')"
summary
