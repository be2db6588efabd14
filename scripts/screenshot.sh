#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the window with the preview: builds the small screenshot tool
# and runs the real window on the offscreen platform with the example checkpoint loaded. No display is needed.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}

scripts/install-deps.sh ui
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target kestrovan_screenshot
mkdir -p "$(dirname "$output")"
QT_QPA_PLATFORM=offscreen build/default/bin/kestrovan_screenshot SystemData \
    examples/checkpoint012.sqf "$output"
