#!/usr/bin/env bash
# Builds the benchmarks with the bench preset (Release) and prints every figure against its target: CPU time as
# the median ratio of runs paired with dd bs=1M copying or reading the same file, with the machine and its load noted.
# Not part of the test suite.
#
# Usage: bench/run.sh [--runs N] [--lines N] [--large-lines N] [--only config]
#        (--large-lines 0 skips the 5M-line template; --only config measures the configuration figure alone)
# Environment: BENCH_BUILD_DIR  build directory (default build/bench, the preset's)
#              BENCH_JOBS       parallel build jobs (default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh ui bench

build_dir="${BENCH_BUILD_DIR:-build/bench}"
jobs="${BENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}"

cmake --preset bench -B "$build_dir" >/dev/null
targets=(kestrovan-cli core_microbench reading_floor)
if cmake --build "$build_dir" --target help | grep window_bench >/dev/null; then
    targets+=(window_bench)
fi
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

python3 bench/measure.py "$build_dir/bin" "$@"
