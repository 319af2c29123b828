#!/usr/bin/env bash
# Renders every window and every place, fight and ending to PNG files at 1x
# and 2x, without a display: shots/1x and shots/2x in Russian, and shots/en-1x
# in English. A third argument (ru, en) renders only that language, at 1x and
# 2x.
set -euo pipefail
build=${1:-build}
out=${2:-shots}
export QT_QPA_PLATFORM=offscreen
if [ -n "${3:-}" ]; then
  QT_SCALE_FACTOR=1 "$build/grax-shots" --lang "$3" "$out/1x" >/dev/null
  QT_SCALE_FACTOR=2 "$build/grax-shots" --lang "$3" "$out/2x" >/dev/null
  echo "pictures written to $out/1x and $out/2x"
  exit 0
fi
QT_SCALE_FACTOR=1 "$build/grax-shots" "$out/1x" >/dev/null
QT_SCALE_FACTOR=2 "$build/grax-shots" "$out/2x" >/dev/null
QT_SCALE_FACTOR=1 "$build/grax-shots" --lang en "$out/en-1x" >/dev/null
echo "pictures written to $out/1x, $out/2x and $out/en-1x"
