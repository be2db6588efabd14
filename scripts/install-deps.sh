#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing, and the locale the tests switch to.
# Usage: scripts/install-deps.sh [ui] [fuzz] [bench] [x11] [package] [tidy] [windows]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libcli11-dev locales)
for extra in "$@"; do
    case "$extra" in
        ui) packages+=(qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev fonts-dejavu-core) ;;
        fuzz) packages+=(clang libclang-rt-dev) ;;
        bench) packages+=(libbenchmark-dev time python3) ;;
        # A virtual display; xdotool presses the window's keys there, and xwd with netpbm takes its picture.
        x11) packages+=(xvfb xauth xdotool x11-apps netpbm) ;;
        # CPack's .deb (dpkg-shlibdeps finds the Qt runtime packages; it needs file), the man page's compression,
        # and the validators of the desktop entry and the AppStream metainfo.
        package) packages+=(dpkg-dev file gzip desktop-file-utils appstream) ;;
        tidy) packages+=(clang-tidy) ;;
        # The cross build of the core and the CLI for Windows, its GoogleTest sources, wine to run it, and
        # zip/unzip for the CLI package, NSIS for the installer of the window, and wine's Tahoma, the font the
        # window's native style asks for (a recommended package of wine, so not installed with it here).
        windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64 wine zip unzip nsis fonts-wine) ;;
    esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "error: missing packages (${missing[*]}) and no apt-get to install them" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests switch the process to a decimal-comma locale to show that reading numbers ignores it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    if [ ! -f /etc/locale.gen ] || ! command -v locale-gen >/dev/null 2>&1; then
        echo "error: cannot generate the locale de_DE.UTF-8 (no /etc/locale.gen or locale-gen)" >&2
        exit 1
    fi
    echo "Generating the locale de_DE.UTF-8"
    $sudo sed -i 's/^#[[:space:]]*\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    if ! grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
fi
