#!/bin/sh
# Lets the monkey loose on a test program, one seed a process. The log of a seed that fails is kept in LOGS.
#
#     tools/monkey.sh SHELL_TESTS LOGS FIRST_SEED LAST_SEED EVENTS_A_SEED JOBS
set -eu
export program="$1" logs="$2" LUMIVEX_MONKEY_EVENTS="$5"
export LUMIVEX_SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS=handle_abort=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions='$LUMIVEX_SOURCE/tests/leaks.supp'"
mkdir -p "$logs"

seq "$3" "$4" | xargs -P "$6" -n 1 sh -c '
    log="$logs/$0.log"
    if LUMIVEX_MONKEY_SEED=$0 "$program" --gtest_filter="MonkeyRun.*" >"$log" 2>&1 && sent=$(grep -a "^sent " "$log"); then
        echo "seed $0: $sent"
        rm "$log"
    else
        echo "seed $0 FAILED: see $log"
        exit 1
    fi'
