#!/usr/bin/env bash
# Runs every benchmark program in the build folder, then the engine's under
# Node.js from the WebAssembly build folder, and prints the WebAssembly
# replay tool's size, then the browser edition's bytes, start and clicks in headless
# Chromium from the web build folder (the start-up benchmark has its own
# target: make bench-startup). run-benches.sh [BUILD [WASM_BUILD [WEB_BUILD]]]
set -euo pipefail
build=${1:-build}
wasm=${2:-}
web=${3:-}
found=0
native_games=""
for b in "$build"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" | tee "$build/bench-last.txt"
  [ "$(basename "$b")" = bench_games ] && native_games=$(grep -o '[0-9]* games/s' "$build/bench-last.txt" | grep -o '^[0-9]*')
done
[ "$found" = 1 ] || { echo "no benchmarks built; configure with -DGRAX_BENCH=ON" >&2; exit 1; }
[ -n "$wasm" ] || exit 0

for b in "$wasm"/bench/engine/bench_*.js; do
  [ -f "$b" ] || { echo "no WebAssembly benchmarks in $wasm; scripts/build-wasm.sh --bench $wasm builds them" >&2; exit 1; }
  echo "== $(basename "$b" .js) under Node.js $(node --version)"
  node "$b" | tee "$wasm/bench-last.txt"
  if [ "$(basename "$b")" = bench_games.js ] && [ -n "$native_games" ]; then
    node_games=$(grep -o '[0-9]* games/s' "$wasm/bench-last.txt" | grep -o '^[0-9]*')
    awk -v n="$native_games" -v w="$node_games" \
      'BEGIN { printf "whole games a second: native %d, Node.js %d; Node.js/native %.2f\n", n, w, w / n }'
  fi
done

echo "== WebAssembly size"
for f in "$wasm"/grax-replay.wasm "$wasm"/bench/engine/bench_games.wasm; do
  [ -f "$f" ] || continue
  raw=$(stat -c %s "$f")
  gz=$(gzip -9c "$f" | wc -c)
  awk -v f="${f#"$wasm"/}" -v r="$raw" -v z="$gz" \
    'BEGIN { printf "%-32s %.1f KB, %.1f KB gzipped\n", f, r / 1024, z / 1024 }'
done
echo "goal: under 150 KB, under 60 KB gzipped; bench_games.wasm is the core alone with its autoplayer, the replay tool adds the save slot's file, the state JSON and the script reader"

[ -n "$web" ] || exit 0
source=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x /usr/bin/chromium ] || [ ! -f "$source/web/node_modules/playwright-core/package.json" ]; then
  echo "no Chromium or no playwright-core for the browser edition's bench; make deps installs them" >&2
  exit 1
fi
[ -f "$web/site/grax-core.wasm" ] || { echo "no site in $web; make web builds it" >&2; exit 1; }
node "$source/bench/web/bench_web.mjs" --site="$web/site" | tee "$web/bench-last.txt"
