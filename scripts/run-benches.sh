#!/usr/bin/env bash
# Runs every benchmark program in the build folder, then the start-up
# benchmark, which drives real windows in its own Xvfb.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
found=0
for b in "$build"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ "$found" = 1 ] || echo "no benchmarks built"
echo "== bench_startup.sh"
"$here/bench/startup/bench_startup.sh" "$build"
