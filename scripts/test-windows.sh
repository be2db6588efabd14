#!/usr/bin/env bash
# Cross-builds the core, kestrovan-cli and their tests for Windows with mingw-w64 (the `windows` preset, into
# build/windows), runs both test programs under wine, then packs kestrovan-cli-windows.zip, unpacks it and runs
# the CLI from it; then the window's part (scripts/test-windows-window.sh), which runs only when Qt for Windows has
# been built. Prints "windows: N passed, M failed" and writes "N M" to build/windows/test-counts for the
# closing line of test.sh. Exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

build="$PWD/build/windows"
SECONDS=0
cmake --preset windows
cmake --build --preset windows -j "$(nproc 2>/dev/null || echo 2)"
echo "built in ${SECONDS} s"

# A wine of our own inside the build folder; no display, no debug chatter, and no Mono or Gecko offered on the
# first boot, which creates the prefix (about a minute on a fresh machine).
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
    echo "Creating the wine prefix in $WINEPREFIX"
    # It complains that the 32-bit half is missing, which 64-bit programs do not need; the runs below tell.
    SECONDS=0
    timeout 600 wine wineboot --init >"$build/wineboot.log" 2>&1 || true
    echo "created in ${SECONDS} s"
fi
# One wineserver for every run: starting one per program lost connections in trials. The one that served an
# earlier run or the first boot is let go first; ours is ended on the way out. Nothing of wine may hold this
# script's output open: wine's service processes outlive the program that started them.
timeout 120 wineserver -w || true
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

passed=0
failed=0
pass() {
    passed=$((passed + 1))
    echo "ok: $1"
}
fail() {
    failed=$((failed + 1))
    echo "FAILED: $1"
}

# Each test program runs directly, its output to a file: CTest under wine lost the wineserver connection and
# hung on wine's service processes holding its output pipe. `script` gives the program a pseudo terminal as
# standard input, so that wine gives it a console, as a program started from cmd.exe has.
run_tests() {
    local name="$1"
    local log="$build/$name.log"
    local command
    command="wine $(printf '%q' "$build/bin/$name.exe") >$(printf '%q' "$log") 2>&1"
    echo "-- $name (output in $log)"
    SECONDS=0
    timeout 900 script -qec "$command" /dev/null </dev/null >/dev/null || true
    local ran ok bad
    ran=$(sed -nE 's/^\[==========\] ([0-9]+) tests? from .* ran\..*/\1/p' "$log" | tail -n 1)
    ok=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n 1)
    bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$log" | tail -n 1)
    if [ -z "$ran" ]; then
        fail "$name ended before its summary"
        return
    fi
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-0}))
    grep -E '^\[  FAILED  \] [^0-9]' "$log" | sort -u || true
    echo "$name: ${ok:-0} passed, ${bad:-0} failed, in ${SECONDS} s"
}
run_tests core_tests
run_tests cli_tests

# The zip a mission maker downloads: unpacked, its CLI runs with nothing else installed.
echo "-- kestrovan-cli-windows.zip"
rm -f "$build/kestrovan-cli-windows.zip"
(cd "$build" && cpack -G ZIP >"$build/cpack.log" 2>&1) || true
unpacked="$build/package-check"
rm -rf "$unpacked"
if [ -f "$build/kestrovan-cli-windows.zip" ] && unzip -q "$build/kestrovan-cli-windows.zip" -d "$unpacked"; then
    pass "the zip was made and unpacks"
else
    fail "the zip was not made (see $build/cpack.log)"
fi
root="$unpacked/kestrovan-cli-windows"
missing=""
for file in bin/kestrovan-cli.exe bin/SystemData/Kestrovan.defaults bin/SystemData/Kestrovan.cfg bin/Output \
    examples/outpost007.sqf README.md; do
    [ -e "$root/$file" ] || missing="$missing $file"
done
if [ -z "$missing" ]; then pass "the zip holds the CLI, SystemData, Output, the example and the README"; else
    fail "the zip lacks$missing"
fi
run_cli() {
    timeout 120 wine "$root/bin/kestrovan-cli.exe" "$@" </dev/null >"$build/package-check.out" 2>&1 || true
    cat "$build/package-check.out" 2>/dev/null || true
}
# The first line is the version; the layout lines follow.
version=$(run_cli --version | head -n 1)
expected_version="kestrovan-cli $(sed -nE 's/^project\(Kestrovan VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
if [ "$version" = "$expected_version" ]; then
    pass "kestrovan-cli --version from the zip"
else
    fail "kestrovan-cli --version from the zip printed: $version"
fi
# The last line is the result; what loading found comes before it.
generated=$(run_cli generate "$root/examples/outpost007.sqf" --west-to-east 5000 --north-to-south 2000 | tail -n 1)
copy="$root/bin/Output/outpost008.sqf"
if [[ "$generated" == "File created: "*'\bin\Output\outpost008.sqf' ]] && [ -f "$copy" ] &&
    grep -q $'^// the new base center is   5000.0000 , 13350.0000\r$' "$copy" &&
    grep -q $'^_v setPos \\[ 5200.0000 , 13750.0000, 0\\];\r$' "$copy"; then
    pass "kestrovan-cli generate from the zip, into its configured Output folder"
else
    fail "kestrovan-cli generate from the zip printed: $generated"
fi

# The window, its tests and its packages, when Qt for Windows has been built; otherwise one line says so.
window_counts="$PWD/build/windows-ui/test-counts"
rm -f "$window_counts"
scripts/test-windows-window.sh || true
if [ -f "$window_counts" ]; then
    read -r window_passed window_failed <"$window_counts"
    passed=$((passed + window_passed))
    failed=$((failed + window_failed))
else
    fail "the window's Windows tests ended before their counts"
fi

echo "$passed $failed" >"$build/test-counts"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
