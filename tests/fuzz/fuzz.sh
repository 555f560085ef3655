#!/usr/bin/env bash
# fuzz.sh SECONDS JOBS [READER...]: fuzzes each reader, or all, for that long. Inputs, logs and findings are kept in
# build/fuzz/work/. Once a finding is mended, copy its input to tests/fuzz/findings/READER/, where the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/../.."
export LUMIVEX_SOURCE=$PWD seconds=$1 program=$PWD/build/fuzz/tests/fuzz_readers work=$PWD/build/fuzz/work
export ASAN_OPTIONS=quarantine_size_mb=32:malloc_context_size=5 LSAN_OPTIONS="suppressions='$PWD/tests/leaks.supp'"
jobs=$2
shift 2

fuzz() {
    mkdir -p "$work/$1"
    local scratch status=0
    scratch=$(mktemp -d -p /dev/shm)
    # The program changes its folder, so every path is absolute.
    TMPDIR=$scratch LUMIVEX_READER=$1 "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -malloc_limit_mb=1100 -entropic=0 -detect_leaks=0 -artifact_prefix="$work/$1-" "$work/$1" >"$work/$1.log" 2>&1 || status=1
    rm -rf "$scratch"
    echo "$1: $(grep -E '^(Done|SUMMARY)' "$work/$1.log" || echo "failed, see $work/$1.log")"
    return $status
}
export -f fuzz

{ [ $# -gt 0 ] && printf '%s\n' "$@" || "$program"; } | xargs -P "$jobs" -I{} bash -c 'fuzz {}'
