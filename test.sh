#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the default build, then the
# AddressSanitizer/UndefinedBehaviorSanitizer build, then the Windows cross build under wine, then a short run of
# each fuzz target when clang is there.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh ui fuzz

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

passed=0
failed=0
for preset in default asan; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    log="build/$preset/ctest-summary.log"
    ctest --preset "$preset" -j "$jobs" | tee "$log"
    # "100% tests passed, 0 tests failed out of 108"
    summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
done

# Windows: the core and the CLI cross-built with mingw-w64, their tests run under wine, and the CLI zip checked.
echo "== windows =="
scripts/test-windows.sh
read -r windows_passed windows_failed <build/windows/test-counts
passed=$((passed + windows_passed))
failed=$((failed + windows_failed))

if command -v clang++ >/dev/null 2>&1 && [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzz smoke =="
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    FUZZ_SECONDS="${FUZZ_SECONDS:-20}" fuzz/run.sh smoke
fi

echo "tests: $passed passed, $failed failed"
