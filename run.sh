#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window from the build tree.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh ui

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)"

program=build/default/bin/kestrovan
if [ ! -x "$program" ]; then
    echo "The window is not built yet."
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: use build/default/bin/kestrovan-cli for the same jobs without a window."
    exit 1
fi
exec "$program"
