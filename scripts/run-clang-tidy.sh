#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over our own sources (src/ and tests/) as the build compiles
# them, two files at a time, and fails on any finding. The build must have run first: the tests include files
# that the build generates.
# Usage: scripts/run-clang-tidy.sh [BUILD_DIR]   (default build/default; TIDY_JOBS sets the parallel runs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/default}
jobs=${TIDY_JOBS:-2}

database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
    echo "error: $database is missing; configure and build with: cmake --preset default" >&2
    exit 1
fi
if ! command -v clang-tidy >/dev/null 2>&1; then
    echo "error: clang-tidy is not installed; scripts/install-deps.sh tidy installs it" >&2
    exit 1
fi

# CMake writes one "file" line per entry; generated sources live in the build tree and are left out.
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | grep -E "^$root/(src|tests)/" | sort -u)
if [ ${#files[@]} -eq 0 ]; then
    echo "error: no sources of ours in $database" >&2
    exit 1
fi

# One file's findings are printed together, without clang's count of the warnings it hid in other people's headers.
tidy_one() {
    local output status=0
    output=$(clang-tidy -p "$TIDY_BUILD" --quiet "$1" 2>&1) || status=$?
    if [ -n "$output" ]; then
        grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' <<<"$output" || true
    fi
    return $status
}
export -f tidy_one
export TIDY_BUILD="$build"

echo "clang-tidy: ${#files[@]} files, $jobs at a time"
start=$SECONDS
status=0
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 bash -c 'tidy_one "$1"' tidy || status=$?
echo "clang-tidy: $((SECONDS - start)) s"
if [ $status -ne 0 ]; then
    echo "error: clang-tidy found problems (see above)" >&2
    exit 1
fi
