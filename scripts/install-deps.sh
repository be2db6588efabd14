#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [ui] [fuzz] [bench] [x11] [windows]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev)
for extra in "$@"; do
    case "$extra" in
        ui) packages+=(qt6-base-dev qt6-base-dev-tools libgl-dev) ;;
        fuzz) packages+=(clang libclang-rt-dev) ;;
        bench) packages+=(libbenchmark-dev time python3) ;;
        x11) packages+=(xvfb xauth) ;;
        # The cross build of the core and the CLI for Windows, its GoogleTest sources, wine to run it, and
        # zip/unzip for the CLI package.
        windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64 wine zip unzip) ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "error: missing packages (${missing[*]}) and no apt-get to install them" >&2
    exit 1
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
