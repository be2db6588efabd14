#!/usr/bin/env bash
# Runs the libFuzzer targets for a bounded time each and fails on any finding.
#
#   fuzz/run.sh smoke               every target for FUZZ_SECONDS seconds (default 20), as ./test.sh does
#   fuzz/run.sh long SECONDS        every target for SECONDS seconds
#   fuzz/run.sh long SECONDS NAME…  only the named targets (e.g. fuzz_config)
#
# Environment:
#   KESTROVAN_FUZZ_BUILD_DIR  build tree holding bin/<target> (default build/fuzz, the `fuzz` preset)
#   KESTROVAN_FUZZ_WORK_DIR   where corpora and findings go (default <build dir>/fuzz-work)
#   FUZZ_JOBS                 targets run at the same time (default 1)
#
# The committed seed corpus in fuzz/corpus/<target>/ is only read: each run fuzzes a copy of it in the work
# dir. A smoke run starts from a fresh copy; a long run keeps growing <work dir>/long/<target>/. A crash,
# a failed property, a leak or a timeout leaves its input in <work dir>/findings/<target>/ and makes the
# script exit non-zero. Each target's executions are printed at the end.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"
targets_all=(fuzz_text_reader fuzz_template fuzz_config fuzz_number fuzz_coordinate fuzz_point_line)

usage() {
    sed -n '2,/^set /p' "$0" | grep '^#' | sed 's/^# \{0,1\}//' >&2
    exit 2
}

mode="${1:-}"
case "$mode" in
    smoke)
        seconds="${FUZZ_SECONDS:-20}"
        shift
        ;;
    long)
        [ $# -ge 2 ] || usage
        seconds="$2"
        shift 2
        ;;
    *) usage ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    usage
fi
targets=("${targets_all[@]}")
[ $# -gt 0 ] && targets=("$@")

build_dir="${KESTROVAN_FUZZ_BUILD_DIR:-$repo/build/fuzz}"
work_dir="${KESTROVAN_FUZZ_WORK_DIR:-$build_dir/fuzz-work}"
jobs="${FUZZ_JOBS:-1}"

for target in "${targets[@]}"; do
    if [ ! -x "$build_dir/bin/$target" ]; then
        echo "error: $build_dir/bin/$target is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
        exit 2
    fi
    if [ ! -d "$here/corpus/$target" ]; then
        echo "error: no seed corpus $here/corpus/$target" >&2
        exit 2
    fi
done

run_one() {
    local target="$1"
    local corpus="$work_dir/$mode/$target"
    local findings="$work_dir/findings/$target"
    local log="$work_dir/logs/$target.log"
    if [ "$mode" = smoke ]; then
        rm -rf "$corpus"
    fi
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    cp -n "$here/corpus/$target"/* "$corpus"/ 2>/dev/null || true
    # -timeout: a unit taking longer is a hang; -rss_limit_mb: a blown-up allocation is a finding too.
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
        "$build_dir/bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
    local status=$?
    local executed
    executed="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
    if [ $status -ne 0 ]; then
        echo "FINDING $target (exit $status), log: $log"
        grep -m1 -E 'ERROR|property failed|runtime error' "$log" || true
        ls "$findings"
        return 1
    fi
    echo "ok $target: ${executed:-?} executions in ${seconds}s"
}

failed=0
pids=()
names=()
for target in "${targets[@]}"; do
    run_one "$target" &
    pids+=($!)
    names+=("$target")
    if [ "${#pids[@]}" -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
        names=("${names[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done

if [ $failed -ne 0 ]; then
    echo "fuzz: findings above" >&2
    exit 1
fi
echo "fuzz: no findings"
