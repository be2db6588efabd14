#!/usr/bin/env bash
# Makes the README's pictures of the window with the preview: builds the small screenshot tool and runs the real
# window on the offscreen platform with the example checkpoint loaded. No display is needed.
#   docs/screenshot.png      the copy typed in, moved and turned over the grid, and a line of points
#   docs/screenshot-map.png  the made-up terrain's map beneath (examples/terrain-map.png, drawn by the tool when it
#                            is missing), an anchor chosen, the copy dragged and turned with the mouse
# Usage: scripts/screenshot.sh [OUTPUT.png [MAP_OUTPUT.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}
map_output=${2:-docs/screenshot-map.png}
map=examples/terrain-map.png

scripts/install-deps.sh ui
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target kestrovan_screenshot
mkdir -p "$(dirname "$output")" "$(dirname "$map_output")"
tool=build/default/bin/kestrovan_screenshot
if [ ! -f "$map" ]; then
    # 3072 pixels across 16384 m, the size the README names.
    QT_QPA_PLATFORM=offscreen "$tool" --draw-map "$map" 3072 16384
fi
QT_QPA_PLATFORM=offscreen "$tool" SystemData examples/checkpoint012.sqf "$output"
QT_QPA_PLATFORM=offscreen "$tool" SystemData examples/checkpoint012.sqf "$map_output" "$map" 16384
