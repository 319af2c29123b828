#!/usr/bin/env bash
# Renders every window and every place, fight and ending to PNG files at 1x
# and 2x, without a display: shots/1x and shots/2x. A third argument names
# the language (en); Russian without it.
set -euo pipefail
build=${1:-build}
out=${2:-shots}
lang=(${3:+--lang "$3"})
export QT_QPA_PLATFORM=offscreen
QT_SCALE_FACTOR=1 "$build/grax-shots" "${lang[@]}" "$out/1x" >/dev/null
QT_SCALE_FACTOR=2 "$build/grax-shots" "${lang[@]}" "$out/2x" >/dev/null
echo "pictures written to $out/1x and $out/2x"
