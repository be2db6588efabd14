#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the default build, then the
# AddressSanitizer/UndefinedBehaviorSanitizer build, clang-tidy over our sources, the packages' install test, the
# Windows cross build under wine, then a short run of each fuzz target when clang is there.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh ui fuzz tidy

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

if command -v clang-tidy >/dev/null 2>&1; then
    echo "== clang-tidy =="
    if TIDY_JOBS="$jobs" scripts/run-clang-tidy.sh build/default; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
fi

# The packages: the .deb and .tar.gz from the default build, the installed program run as a user who is not root.
if [ -x scripts/test-package.sh ]; then
    echo "== package =="
    scripts/install-deps.sh package
    package_log=build/default/package-summary.log
    scripts/test-package.sh build/default | tee "$package_log" || true
    # "package tests: 17 passed, 0 failed"; a run that ends without it counts as one failure.
    package_summary=$(grep -E '^package tests: [0-9]+ passed, [0-9]+ failed$' "$package_log" | tail -n 1 || true)
    if [ -n "$package_summary" ]; then
        passed=$((passed + $(sed -E 's/.*: ([0-9]+) passed.*/\1/' <<<"$package_summary")))
        failed=$((failed + $(sed -E 's/.*, ([0-9]+) failed$/\1/' <<<"$package_summary")))
    else
        failed=$((failed + 1))
    fi
fi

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
[ "$failed" -eq 0 ]
