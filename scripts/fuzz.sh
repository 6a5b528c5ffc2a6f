#!/usr/bin/env bash
# Long fuzzing of the readers of server answers with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer). CI runs the same readers briefly with a fixed seed (test.sh).
#
#   scripts/fuzz.sh --list                      the readers
#   scripts/fuzz.sh READER [SECONDS] [-- ARGS]  one reader (default 600 s; ARGS go to libFuzzer)
#   scripts/fuzz.sh all [SECONDS]               every reader in turn (default 60 s each)
#
# Each run starts from the reader's real answers in tests/fuzz/corpus/ and keeps what it finds
# in build-libfuzzer/corpus/<reader>/. A fault stops the run and leaves the input as
# build-libfuzzer/crash-*; replay it with the sanitizer build of test.sh:
#   build-sanitize/tests/fuzz/ovra-fuzz --replay build-libfuzzer/crash-... READER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${OVRA_LIBFUZZER_BUILD_DIR:-build-libfuzzer}"

bash scripts/setup.sh --libfuzzer
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DOVRA_LIBFUZZER=ON -DOVRA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel --target ovra-libfuzzer ovra-fuzz

source tests/sanitizers/options.sh
readers() { "$build/tests/fuzz/ovra-fuzz" --list; }

run() {
  local reader="$1" seconds="$2"
  shift 2
  local folder
  folder="$(readers | awk -v r="$reader" '$1 == r { print $2 }')"
  if [ -z "$folder" ]; then
    echo "fuzz.sh: no reader named $reader (scripts/fuzz.sh --list names them)" >&2
    exit 2
  fi
  mkdir -p "$build/corpus/$reader"
  echo "== $reader for $seconds s"
  (cd "$build" && OVRA_FUZZ_READER="$reader" ./tests/fuzz/ovra-libfuzzer -max_total_time="$seconds" \
    -dict="$here/tests/fuzz/json.dict" -max_len=65536 -timeout=10 -print_final_stats=1 "$@" \
    "corpus/$reader" "$here/tests/fuzz/corpus/$folder")
}

case "${1:-}" in
  "" | -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  --list) readers | cut -f1 ;;
  all)
    seconds="${2:-60}"
    for reader in $(readers | cut -f1); do run "$reader" "$seconds"; done
    ;;
  *)
    reader="$1"
    seconds="${2:-600}"
    shift $(($# >= 2 ? 2 : 1))
    [ "${1:-}" = "--" ] && shift
    run "$reader" "$seconds" "$@"
    ;;
esac
