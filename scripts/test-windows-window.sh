#!/usr/bin/env bash
# The window on Windows, when scripts/build-qt-windows.sh has built Qt for Windows: cross-builds kestrovan.exe, the
# window's Qt tests and the agreement test against it (into build/windows-ui), runs the tests under wine on the
# offscreen platform, packs kestrovan-windows.zip and kestrovan-windows-setup.exe, runs the window from the unpacked
# zip on a virtual display (it loads examples/checkpoint012.sqf given on its command line, and Generate writes the
# copy), then installs with the installer, silently, runs the installed program, and uninstalls.
# Run by scripts/test-windows.sh, which sets up wine (WINEPREFIX and its server). Prints
# "windows window: N passed, M failed" and writes "N M" to build/windows-ui/test-counts. Without the Qt it prints
# one line that says so, writes "0 0" and succeeds: building that Qt takes 30 to 60 minutes, too long for every run.
# SCREENSHOT=FILE.png also saves the picture of the window from the zip, after Generate.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$PWD/build/windows-ui"
counts="$build/test-counts"
full_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
version=${full_version%%[+~-]*}
qt="${XDG_CACHE_HOME:-$HOME/.cache}/kestrovan/qt-$version-mingw64"
mkdir -p "$build"
if [ -z "$version" ] || [ ! -f "$qt/kestrovan-qt-complete" ]; then
    echo "windows window: the window's Windows tests skipped, no Qt for Windows in $qt; scripts/build-qt-windows.sh builds it (30-60 min)"
    echo "0 0" >"$counts"
    exit 0
fi
rm -f "$counts"
[ -n "${WINEPREFIX:-}" ] || {
    echo "error: run scripts/test-windows.sh, which sets up wine for this" >&2
    exit 1
}
scripts/install-deps.sh x11 windows

# "Z:\path\to\file" for a Linux path, as a Windows program under wine is given it.
winpath() {
    printf 'Z:%s' "${1//\//\\}"
}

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

SECONDS=0
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DKESTROVAN_BUILD_UI=ON -DKESTROVAN_BUILD_GTEST_TESTS=OFF >"$build/configure.log" 2>&1 || {
    tail -n 20 "$build/configure.log"
    fail "configuring the window's Windows build (see $build/configure.log)"
    echo "$passed $failed" >"$counts"
    exit 1
}
if ! cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"; then
    fail "building the window for Windows"
    echo "$passed $failed" >"$counts"
    exit 1
fi
echo "window built in ${SECONDS} s"

# Qt's DLLs and plugins come from the Qt folder for the tests; the packages carry their own copies.
export WINEPATH
WINEPATH="$(winpath "$qt/bin")"
fonts="$(winpath /usr/share/fonts/truetype/dejavu)"
# The native style asks for Tahoma, which a fresh prefix lacks; wine's own copy stands in for it.
cp -n /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true

# Each Qt test program on the offscreen platform, its results written by itself: a Qt test's redirected output
# comes out empty under wine. Wine passes QT_* variables on only under the name WINEQT_*.
run_qt_tests() {
    local name="$1"
    local log="$build/$name.txt"
    rm -f "$log"
    echo "-- $name (output in $log)"
    SECONDS=0
    WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="$fonts" timeout 900 \
        wine "$build/bin/$name.exe" -o "$(winpath "$log"),txt" </dev/null >"$build/$name.wine.log" 2>&1 || true
    local totals
    totals=$(grep -E '^Totals: [0-9]+ passed, [0-9]+ failed, [0-9]+ skipped' "$log" 2>/dev/null | tail -n 1 || true)
    if [ -z "$totals" ]; then
        fail "$name ended before its totals"
        return
    fi
    local ok bad skipped
    ok=$(sed -E 's/^Totals: ([0-9]+) passed.*/\1/' <<<"$totals")
    bad=$(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$totals")
    skipped=$(sed -E 's/.* ([0-9]+) skipped.*/\1/' <<<"$totals")
    passed=$((passed + ok))
    failed=$((failed + bad))
    grep -E '^(FAIL!|SKIP) ' "$log" || true
    echo "$name: $ok passed, $bad failed, $skipped skipped, in ${SECONDS} s"
}
for test in tst_dialoglayer tst_startup tst_basecopy tst_pointline tst_fieldentry tst_remembered tst_layout \
    tst_preview tst_agreement; do
    run_qt_tests "$test"
done

# The two packages.
echo "-- kestrovan-windows.zip and kestrovan-windows-setup.exe"
rm -f "$build/kestrovan-windows.zip" "$build/kestrovan-windows-setup.exe"
(cd "$build" && cpack -G ZIP >"$build/cpack-zip.log" 2>&1) || true
(cd "$build" && cpack -G NSIS >"$build/cpack-nsis.log" 2>&1) || true
unpacked="$build/package-check"
rm -rf "$unpacked"
if [ -f "$build/kestrovan-windows.zip" ] && unzip -q "$build/kestrovan-windows.zip" -d "$unpacked"; then
    pass "the zip was made and unpacks"
else
    fail "the zip was not made (see $build/cpack-zip.log)"
fi
if [ -f "$build/kestrovan-windows-setup.exe" ]; then
    pass "the installer was made"
else
    fail "the installer was not made (see $build/cpack-nsis.log)"
fi
root="$unpacked/kestrovan-windows"
shipped=(bin/kestrovan.exe bin/kestrovan-cli.exe bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
    bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll bin/imageformats/qico.dll bin/libstdc++-6.dll
    bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll bin/SystemData/Kestrovan.defaults bin/SystemData/Kestrovan.cfg
    bin/Output examples/checkpoint012.sqf README.md)
missing=""
for file in "${shipped[@]}"; do
    [ -e "$root/$file" ] || missing="$missing $file"
done
if [ -z "$missing" ]; then pass "the zip holds the window, the CLI, Qt, its plugins, the runtime and the rest"; else
    fail "the zip lacks$missing"
fi

# The window from the zip, on a virtual display with Windows' own platform plugin: it starts, loads the template
# named on its command line, and Enter in a centre field (Tab four times from the first control) presses Generate,
# which copies it in place. The copy must be the one kestrovan-cli writes for the template's centre.
echo "-- the window from the zip"
display_file="$build/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
    [ -s "$display_file" ] && break
    sleep 0.2
done
display=":$(head -n 1 "$display_file")"
template="$root/examples/checkpoint012.sqf"
copy="$root/bin/Output/checkpoint013.sqf"
DISPLAY=$display wine "$root/bin/kestrovan.exe" "$(winpath "$template")" </dev/null >"$build/window.log" 2>&1 &
window_pid=$!
window=$(DISPLAY=$display timeout 120 xdotool search --sync --onlyvisible --name '^Kestrovan$' 2>/dev/null |
    head -n 1 || true)
if [ -n "$window" ]; then
    pass "the window from the zip shows"
    sleep 2
    # Real key presses (XTEST) into the focused window: synthetic events to a window may be ignored.
    DISPLAY=$display xdotool windowfocus --sync "$window" || true
    # From the status list the template path, RESET and West-to-East X: Enter there presses Generate.
    DISPLAY=$display xdotool key Tab Tab Tab Return
    for _ in $(seq 1 60); do
        [ -f "$copy" ] && break
        sleep 0.5
    done
    sleep 1
    if [ -n "${SCREENSHOT:-}" ]; then
        DISPLAY=$display xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SCREENSHOT"
        echo "saved $SCREENSHOT"
    fi
    DISPLAY=$display xdotool key Escape || true
else
    fail "the window from the zip did not show within 2 minutes (see $build/window.log)"
fi
for _ in $(seq 1 40); do
    kill -0 "$window_pid" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$window_pid" 2>/dev/null; then
    fail "the window from the zip did not end on Escape"
    kill "$window_pid" 2>/dev/null || true
fi
center=$(timeout 120 wine "$root/bin/kestrovan-cli.exe" center "$(winpath "$template")" 2>/dev/null </dev/null |
    tr -d '\r' | tail -n 1)
expected="$build/checkpoint-expected"
rm -rf "$expected"
mkdir -p "$expected"
if [[ "$center" =~ ^(-?[0-9.]+)\ ,\ (-?[0-9.]+)$ ]]; then
    timeout 120 wine "$root/bin/kestrovan-cli.exe" generate "$(winpath "$template")" \
        --west-to-east "${BASH_REMATCH[1]}" --south-to-north "${BASH_REMATCH[2]}" --output-dir "$(winpath "$expected")" \
        </dev/null >/dev/null 2>&1 || true
fi
if [ -f "$copy" ] && cmp -s "$copy" "$expected/checkpoint013.sqf"; then
    pass "the window from the zip loaded the template from its command line and Generate wrote the copy"
else
    fail "the window from the zip wrote no copy, or another one than kestrovan-cli (centre: $center)"
fi
kill "$xvfb_pid" 2>/dev/null || true
trap - EXIT

# The installer, silently, into the user's own programs folder; then what it put there, the installed program's
# layout, and the uninstaller.
echo "-- kestrovan-windows-setup.exe"
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$user_dir/AppData/Local/Programs/Kestrovan"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kestrovan.lnk"
rm -rf "$installed"
timeout 300 wine "$build/kestrovan-windows-setup.exe" /S </dev/null >"$build/setup.log" 2>&1 || true
missing=""
for file in Uninstall.exe bin/kestrovan.exe bin/kestrovan-cli.exe bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
    bin/SystemData/Kestrovan.defaults bin/Kestrovan.installed examples/checkpoint012.sqf README.md; do
    [ -e "$installed/$file" ] || missing="$missing $file"
done
for file in bin/SystemData/Kestrovan.cfg bin/Output; do
    [ ! -e "$installed/$file" ] || missing="$missing (not $file)"
done
[ -f "$shortcut" ] || missing="$missing (the Start menu shortcut)"
open_with=$(timeout 60 wine reg query 'HKCU\Software\Classes\Applications\kestrovan.exe\shell\open\command' \
    </dev/null 2>/dev/null | tr -d '\r' || true)
[[ "$open_with" == *'\Programs\Kestrovan\bin\kestrovan.exe" "%1"'* ]] || missing="$missing (Open with)"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrovan'
timeout 60 wine reg query "$uninstall_key" </dev/null >/dev/null 2>&1 || missing="$missing (the uninstaller's entry)"
if [ -z "$missing" ]; then
    pass "the installer put the program into AppData\\Local\\Programs\\Kestrovan, with a shortcut and Open with"
else
    fail "after the installer:$missing"
fi
layout=$(timeout 120 wine "$installed/bin/kestrovan-cli.exe" --version </dev/null 2>&1 | tr -d '\r' |
    grep '^Layout' || true)
if [[ "$layout" == 'Layout: installed; output folder: C:\users\'*'\Documents\Kestrovan\Output\' ]]; then
    pass "the installed program keeps output in Documents\\Kestrovan\\Output"
else
    fail "the installed program said: $layout"
fi
timeout 300 wine "$installed/Uninstall.exe" /S </dev/null >"$build/uninstall.log" 2>&1 || true
# The uninstaller runs a copy of itself and returns at once; the copy removes the folder.
for _ in $(seq 1 120); do
    [ -e "$installed" ] || break
    sleep 0.5
done
left=""
for key in 'HKCU\Software\Classes\Applications\kestrovan.exe' "$uninstall_key"; do
    if timeout 60 wine reg query "$key" </dev/null >/dev/null 2>&1; then
        left="$left $key"
    fi
done
if [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && [ -z "$left" ]; then
    pass "the uninstaller removed the program, the shortcut, Open with and its own entry"
else
    fail "after the uninstaller: $(find "$installed" 2>/dev/null | head -n 5 | tr '\n' ' ')${left:+ left:$left}"
fi

echo "$passed $failed" >"$counts"
echo "windows window: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
