#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the default build, then the
# AddressSanitizer/UndefinedBehaviorSanitizer build, then a short run of each fuzz target when clang is there.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh ui fuzz

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

for preset in default asan; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

if command -v clang++ >/dev/null 2>&1 && [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzz smoke =="
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    FUZZ_SECONDS="${FUZZ_SECONDS:-20}" fuzz/run.sh smoke
fi
