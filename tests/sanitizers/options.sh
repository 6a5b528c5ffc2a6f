# Sanitizer settings of the test runs (sourced by test.sh; source it by hand to run a test of
# build-sanitize/ alone). Every report ends the program with a failure; leaks are reported at exit,
# except those listed in leaks.supp (Qt's and fontconfig's own, never ours).
_ovra_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$_ovra_sanitizers/leaks.supp:print_suppressions=0"
unset _ovra_sanitizers
