#!/usr/bin/env bash
# Builds the .deb and the .tar.gz from a build folder and tests what they hold. The .deb is unpacked into a scratch
# root (dpkg -x) and its kestrovan-cli runs there as a user who is not root (uid 65534 when this runs as root)
# with a fresh HOME: output must land in that user's data folder, the configuration must be read from the user's
# configuration folder and left there byte for byte, and nothing may be written under the install prefix. The desktop entry and the AppStream
# metainfo go through their validators; the unpacked .tar.gz must run portable.
# Usage: scripts/test-package.sh [BUILD_DIR]   (default build/default; configured with the default preset when
# it is not configured yet). Needs the tools of `scripts/install-deps.sh ui package`.
# Ends with the line "package tests: N passed, M failed" and exits 1 when any check failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

passed=0
failed=0
# check NAME COMMAND...: runs the command and counts it; its output is shown only when it fails.
check() {
    local name=$1
    shift
    if "$@" >"$scratch/check.log" 2>&1; then
        passed=$((passed + 1))
        echo "PASS  $name"
    else
        failed=$((failed + 1))
        echo "FAIL  $name"
        sed 's/^/      /' "$scratch/check.log"
    fi
}
finish() {
    echo "package tests: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}

# Compares a text with what is expected and shows both when they differ.
same() {
    if [ "$1" != "$2" ]; then
        printf 'got:      %q\nexpected: %q\n' "$1" "$2"
        return 1
    fi
}

build_packages() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake --preset default || return 1
    fi
    cmake --build "$build" -j 2 && cmake --build "$build" --target package
}
check "the packages build" build_packages
version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$build/CMakeCache.txt")
deb=$(ls "$build"/kestrovan_"${version}"_*.deb 2>/dev/null | head -n 1)
tgz="$build/kestrovan-$version-Linux.tar.gz"
if [ -z "$deb" ] || [ ! -f "$tgz" ]; then
    echo "FAIL  no .deb or .tar.gz for version '$version' in $build"
    failed=$((failed + 1))
    finish
fi

# The runs as a user who may not write the prefix. As root that is uid 65534; otherwise it is the caller.
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    owner=65534:65534
else
    as_user=()
    owner=$(id -u):$(id -g)
fi
# A folder of the user, empty, in the scratch folder.
user_folder() {
    mkdir -p "$1" && chown "$owner" "$1"
}
# run_cli HOME [VAR=value...] -- ARGS...: kestrovan-cli of the scratch root as the user, with nothing else in its
# environment; stdout and stderr go to $scratch/out and $scratch/err.
run_cli() {
    local home=$1
    shift
    local env_vars=("HOME=$home" "PATH=/usr/bin:/bin")
    while [ "$1" != "--" ]; do
        env_vars+=("$1")
        shift
    done
    shift
    (cd "$scratch" && "${as_user[@]}" env -i "${env_vars[@]}" "$root/usr/bin/kestrovan-cli" "$@") \
        >"$scratch/out" 2>"$scratch/err"
}

root="$scratch/root"
check "dpkg -x unpacks the .deb" dpkg -x "$deb" "$root"
template="$scratch/outpost007.sqf"
cp examples/outpost007.sqf "$template"
chmod 644 "$template"
# What a copy of the example at 5000, 2000 holds, from the build tree's kestrovan-cli.
"$build/bin/kestrovan-cli" generate "$template" --west-to-east 5000 --north-to-south 2000 \
    --output-dir "$scratch/expected" >/dev/null
expected="$scratch/expected/outpost008.sqf"

deb_depends() {
    local depends names package
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    names=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *([^ ]+).*/\1/')
    for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libstdc++6; do
        grep -qxF "$package" <<<"$names" || return 1
    done
}
check "the .deb depends on the Qt 6 runtime packages that dpkg-shlibdeps found" deb_depends

installed_layout() {
    [ -f "$root/usr/share/kestrovan/Kestrovan.defaults" ] && [ ! -e "$root/usr/bin/SystemData" ] &&
        [ ! -e "$root/usr/bin/Output" ] && [ -x "$root/usr/bin/kestrovan" ] && [ -x "$root/usr/bin/kestrovan-cli" ]
}
check "the .deb installs the installed layout: defaults in share/kestrovan, nothing beside the executables" \
    installed_layout

desktop_files() {
    local icons=$root/usr/share/icons/hicolor
    local size
    for size in 48 128 256; do
        file "$icons/${size}x${size}/apps/kestrovan.png" | grep -q "PNG image data, $size x $size" || return 1
    done
    grep -q "<svg" "$icons/scalable/apps/kestrovan.svg" &&
        [ -f "$root/usr/share/mime/packages/kestrovan.xml" ] &&
        zcat "$root/usr/share/man/man1/kestrovan-cli.1.gz" | grep -q "Kestrovan $version"
}
check "icons at 48, 128, 256 and scalable, the MIME type and the man page are installed" desktop_files
check "desktop-file-validate passes" desktop-file-validate "$root/usr/share/applications/kestrovan.desktop"
check "appstreamcli validate --no-net passes" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.kestrovan.Kestrovan.metainfo.xml"
check "the metainfo names this version" \
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.kestrovan.Kestrovan.metainfo.xml"
window_libraries() {
    ldd "$root/usr/bin/kestrovan" && ! ldd "$root/usr/bin/kestrovan" | grep -q "not found"
}
check "every library the window needs is found" window_libraries

# From here on the prefix must stay exactly as it is. It is made read-only, as a system prefix is for a user.
chmod -R a-w "$root"
snapshot() {
    (cd "$root" && find . -printf '%p %y %s %T@ %m\n' | sort)
}
snapshot >"$scratch/prefix-before"

home="$scratch/home"
user_folder "$home"
data="$home/.local/share/kestrovan"

fresh_home_version() {
    run_cli "$home" -- --version || return 1
    same "$(cat "$scratch/out")" "kestrovan-cli $version
Layout: installed; output folder: $data/Output/
Defaults file: $root/usr/share/kestrovan/Kestrovan.defaults
Configuration folder: $home/.config/kestrovan/"
}
check "--version names the installed layout and the user's output folder" fresh_home_version

fresh_home_generate() {
    run_cli "$home" -- generate "$template" --west-to-east 5000 --north-to-south 2000 || {
        cat "$scratch/err"
        return 1
    }
    same "$(cat "$scratch/out")" "File created: $data/Output/outpost008.sqf" &&
        cmp "$data/Output/outpost008.sqf" "$expected" &&
        # Nothing was overridden: no configuration file is made.
        [ ! -e "$home/.config" ]
}
check "generate with a fresh HOME writes into the user's data folder" fresh_home_generate

user_config_kept() {
    user_folder "$home/.config" && user_folder "$home/.config/kestrovan" || return 1
    printf '// my own folder\r\n[OUTPUT_PATH] = Missions\r\n' >"$home/.config/kestrovan/Kestrovan.cfg"
    chown "$owner" "$home/.config/kestrovan/Kestrovan.cfg"
    run_cli "$home" -- generate "$template" --west-to-east 5000 --north-to-south 2000 || {
        cat "$scratch/err"
        return 1
    }
    # The user's file is read, never written: the comment stays, and so does every other byte.
    same "$(cat "$scratch/out")" "File created: $data/Missions/outpost008.sqf" &&
        cmp "$data/Missions/outpost008.sqf" "$expected" &&
        same "$(od -c "$home/.config/kestrovan/Kestrovan.cfg")" \
            "$(printf '// my own folder\r\n[OUTPUT_PATH] = Missions\r\n' | od -c)" &&
        same "$(ls -A "$home/.config/kestrovan")" "Kestrovan.cfg"
}
check "the configuration in the user's configuration folder is read and kept as the user wrote it" user_config_kept

xdg_folders() {
    local other_home="$scratch/home-xdg" config="$scratch/xdg-config" xdg_data="$scratch/xdg-data"
    user_folder "$other_home" && user_folder "$config" && user_folder "$config/kestrovan" && user_folder "$xdg_data" ||
        return 1
    printf '[POINTS_FILE] = mine.txt\r\n' >"$config/kestrovan/Kestrovan.cfg"
    chown "$owner" "$config/kestrovan/Kestrovan.cfg"
    run_cli "$other_home" "XDG_CONFIG_HOME=$config" "XDG_DATA_HOME=$xdg_data" -- \
        generate "$template" --west-to-east 5000 --north-to-south 2000 || {
        cat "$scratch/err"
        return 1
    }
    same "$(cat "$scratch/out")" "File created: $xdg_data/kestrovan/Output/outpost008.sqf" &&
        same "$(od -c "$config/kestrovan/Kestrovan.cfg")" "$(printf '[POINTS_FILE] = mine.txt\r\n' | od -c)" &&
        same "$(ls -A "$other_home")" ""
}
check "XDG_CONFIG_HOME and XDG_DATA_HOME take the place of the home folder's" xdg_folders

folder_under_prefix() {
    local other_home="$scratch/home-refused"
    user_folder "$other_home" && user_folder "$other_home/.config" && user_folder "$other_home/.config/kestrovan" ||
        return 1
    printf '[OUTPUT_PATH] = %s\r\n' "$root/usr/share/kestrovan/Output" >"$other_home/.config/kestrovan/Kestrovan.cfg"
    chown "$owner" "$other_home/.config/kestrovan/Kestrovan.cfg"
    run_cli "$other_home" -- generate "$template" --west-to-east 5000 --north-to-south 2000
    local status=$?
    same "$status" 1 && same "$(cat "$scratch/out")" "" &&
        same "$(cat "$scratch/err")" "Positions: 2, center: 1200.0000 , 3400.0000
Error: cannot create folder: $root/usr/share/kestrovan/Output
$root/usr/share/kestrovan: permission denied"
}
check "an output folder the user may not make is reported as \"Error: cannot create folder: PATH\", then why" \
    folder_under_prefix

# The caller (root, when test.sh runs as root) could write under the prefix: the program still must not.
caller_run() {
    local caller_home="$scratch/home-caller"
    mkdir -p "$caller_home"
    (cd "$scratch" && env -i HOME="$caller_home" PATH=/usr/bin:/bin "$root/usr/bin/kestrovan-cli" \
        generate "$template" --west-to-east 5000 --north-to-south 2000) >"$scratch/out" 2>"$scratch/err" || {
        cat "$scratch/err"
        return 1
    }
    same "$(cat "$scratch/out")" "File created: $caller_home/.local/share/kestrovan/Output/outpost008.sqf"
}
check "the caller's own run writes into the caller's data folder" caller_run

prefix_unchanged() {
    snapshot >"$scratch/prefix-after"
    diff "$scratch/prefix-before" "$scratch/prefix-after"
}
check "nothing was written under the install prefix" prefix_unchanged

portable_archive() {
    local unpacked="$scratch/portable"
    mkdir -p "$unpacked" && tar -xzf "$tgz" -C "$unpacked" || return 1
    local bin="$unpacked/kestrovan-$version-Linux/bin"
    [ -f "$bin/SystemData/Kestrovan.defaults" ] && [ -f "$bin/SystemData/Kestrovan.cfg" ] || return 1
    env -i HOME="$scratch/home-caller" PATH=/usr/bin:/bin "$bin/kestrovan-cli" --version >"$scratch/out" &&
        same "$(sed -n 2p "$scratch/out")" "Layout: portable; output folder: $bin/Output/" &&
        env -i HOME="$scratch/home-caller" PATH=/usr/bin:/bin "$bin/kestrovan-cli" \
            generate "$template" --west-to-east 5000 --north-to-south 2000 >"$scratch/out" &&
        same "$(cat "$scratch/out")" "File created: $bin/Output/outpost008.sqf" &&
        cmp "$bin/Output/outpost008.sqf" "$expected"
}
check "the .tar.gz is portable when unpacked: SystemData beside the executables, output beside them" \
    portable_archive

finish
