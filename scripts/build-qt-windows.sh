#!/usr/bin/env bash
# Builds Qt for 64-bit Windows so that the window (kestrovan.exe) and its Qt tests can be cross-built here and run
# under wine.
#
# What: Qt's qtbase (Core, Gui, Widgets, Test, the `windows`, `offscreen` and `minimal` platform plugins, the
#   `windowsvista` style and the `ico` image plugin; no Svg, no network, no SQL, no OpenGL) for
#   x86_64-w64-mingw32, from Debian's source package of the same version as the host Qt (the host's moc, rcc and
#   uic do the generating), shared libraries, release, stripped. The three mingw runtime DLLs that Qt's DLLs
#   need are copied beside them.
# Where: ${XDG_CACHE_HOME:-$HOME/.cache}/kestrovan/qt-VERSION-mingw64 (for example qt-6.4.2-mingw64); the
#   source and the build folder sit beside it in qt-VERSION-mingw64-work while it builds and are removed after.
# How long: about 30 minutes of wall time on 2 cores with light other work (about 45 CPU-minutes); 1 hour 51
#   minutes at nice 19 on 2 cores that two other developers kept compiling on. A finished cache is kept and a run
#   again returns at once.
# Disk: 67 MB once done; a few GB for the source and the build folder while it builds.
#
# Safe to run again: the cache counts as finished only when its stamp file, written last, is there. An unfinished
# one is thrown away and installed anew; the build folder is kept and the build resumes where it stopped.
# Usage: scripts/build-qt-windows.sh        (JOBS=N for the number of parallel steps, default: all cores)
# It runs every step at the lowest priority (nice 19): the machines it runs on are shared.
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"
start=$SECONDS

say() {
    local elapsed=$((SECONDS - start))
    printf '[%2d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$*"
}
die() {
    echo "error: $*" >&2
    exit 1
}

say "Checking the packages the build needs"
scripts/install-deps.sh ui package windows

full_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || die "qt6-base-dev is not installed"
# 6.4.2+dfsg-10 -> 6.4.2
version=${full_version%%[+~-]*}
cache="${XDG_CACHE_HOME:-$HOME/.cache}/kestrovan"
prefix="$cache/qt-$version-mingw64"
work="$prefix-work"
stamp="$prefix/kestrovan-qt-complete"
log="$work/build.log"

if [ -f "$stamp" ]; then
    say "Qt $version for Windows is already built in $prefix"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# Debian serves the source of its own Qt once a deb-src entry names the same archive as the binary packages.
sources_file=/etc/apt/sources.list.d/kestrovan-deb-src.sources
mkdir -p "$work"
if ! ls "$work"/qt6-base_"${full_version#*:}".dsc >/dev/null 2>&1; then
    if [ ! -f "$sources_file" ]; then
        [ -f /etc/apt/sources.list.d/debian.sources ] ||
            die "no /etc/apt/sources.list.d/debian.sources to take the deb-src entry from"
        say "Adding the deb-src entry $sources_file"
        sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$sources_file" >/dev/null
    fi
    say "Updating the package lists"
    # Another apt run may hold the lock for a while; wait for it rather than fail.
    for attempt in $(seq 1 60); do
        if $sudo apt-get -o DPkg::Lock::Timeout=60 update -qq; then
            break
        fi
        [ "$attempt" -lt 60 ] || die "apt-get update failed"
        sleep 10
    done
    say "Downloading the source of qt6-base $full_version"
    (cd "$work" && apt-get source -qq --download-only "qt6-base=$full_version") ||
        die "cannot download the source of qt6-base $full_version"
fi

source_dir="$work/source"
: >>"$log"
if [ ! -f "$source_dir/CMakeLists.txt" ]; then
    say "Unpacking the source"
    rm -rf "$source_dir"
    if ! (cd "$work" && dpkg-source -x ./qt6-base_"${full_version#*:}".dsc source >>"$log" 2>&1); then
        # A download cut short leaves files that do not unpack; the next run fetches them again.
        rm -f "$work"/qt6-base_*
        die "cannot unpack the source of qt6-base; see $log"
    fi
fi

# Qt's generated qt.toolchain.cmake loads the toolchain file it was configured with, so that file must live as
# long as the cache does: a copy goes beside it.
toolchain="$prefix/lib/cmake/kestrovan-mingw-w64-x86_64.cmake"
rm -rf "$prefix"
mkdir -p "$(dirname "$toolchain")"
cp cmake/mingw-w64-x86_64.cmake "$toolchain"

build_dir="$work/build"
mkdir -p "$build_dir"
: >>"$log"
if [ ! -f "$build_dir/build.ninja" ]; then
    say "Configuring (log: $log)"
    # Only what the window needs. Two of these are traps: FEATURE_opengl=OFF alone leaves dynamic GL on, which
    # does not compile, hence INPUT_opengl=no; and with Direct2D off, DirectWrite 3 must be off too or
    # qwindows.dll does not link. Debian's tarball has no wintab headers, hence no tablet events. FreeType stays
    # on: without it Windows has no offscreen platform, which the tests use.
    if ! nice -n 19 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_fontconfig=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
        -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_androiddeployqt=OFF >>"$log" 2>&1; then
        rm -f "$build_dir/build.ninja"
        die "configuring Qt failed; the end of $log says why"
    fi
fi

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
say "Building with $jobs parallel steps (log: $log)"
nice -n 19 ninja -C "$build_dir" -j "$jobs" >>"$log" 2>&1 &
ninja_pid=$!
trap 'kill "$ninja_pid" 2>/dev/null || true' EXIT
while kill -0 "$ninja_pid" 2>/dev/null; do
    sleep 60
    step=$(grep -oE '^\[[0-9]+/[0-9]+\]' "$log" | tail -n 1 || true)
    [ -z "$step" ] || say "  step ${step//[\[\]]/}"
done
if ! wait "$ninja_pid"; then
    trap - EXIT
    die "building Qt failed; the end of $log says why (run this script again to resume)"
fi
trap - EXIT

say "Installing into $prefix"
nice -n 19 cmake --install "$build_dir" --strip >>"$log" 2>&1 || die "installing Qt failed; see $log"

# Qt's DLLs link the mingw runtime dynamically; every folder that runs them needs these beside them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ -f "$found" ] || found=/usr/x86_64-w64-mingw32/lib/$dll
    [ -f "$found" ] || die "cannot find the mingw runtime $dll"
    cp "$found" "$prefix/bin/$dll"
    x86_64-w64-mingw32-strip --strip-unneeded "$prefix/bin/$dll"
done

rm -rf "$work"
echo "Qt $version for x86_64-w64-mingw32, built by $project/scripts/build-qt-windows.sh" >"$stamp"
say "Done: Qt $version for Windows in $prefix ($(du -sh "$prefix" | cut -f1)), in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
