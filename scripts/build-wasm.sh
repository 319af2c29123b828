#!/usr/bin/env bash
# Builds the core and its replay tool for WebAssembly with Debian's
# emscripten: build-wasm.sh [--bench] [FOLDER], FOLDER build-wasm by default.
# --bench builds the engine's benchmarks too. The result runs under Node.js:
# node FOLDER/grax-replay.js < SCRIPT
set -euo pipefail
cd "$(dirname "$0")/.."
bench=OFF
if [ "${1:-}" = "--bench" ]; then bench=ON; shift; fi
dir=${1:-build-wasm}
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "build-wasm: $tool is missing; make deps installs it" >&2; exit 1; }
done
# Debian's emscripten runs on the installed Node.js, which does not search
# Debian's own module folder for the modules emscripten needs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$dir/CMakeCache.txt" ] || [ "$bench" = ON ]; then
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DGRAX_BENCH=$bench >/dev/null
fi
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
