#!/usr/bin/env bash
# Builds the browser edition with Debian's emscripten: build-web.sh [FOLDER],
# FOLDER build-web by default. The static site is then in FOLDER/site/: put
# that folder on any static web host as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "build-web: $tool is missing; make deps installs it" >&2; exit 1; }
done
# Debian's emscripten runs on the installed Node.js, which does not search
# Debian's own module folder for the modules emscripten needs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DGRAX_WEB=ON >/dev/null
fi
cmake --build "$dir" --target grax-site -j "$(nproc 2>/dev/null || echo 2)"
