#!/usr/bin/env bash
# Runs every benchmark program in the build folder (the start-up benchmark
# has its own target: make bench-startup).
set -euo pipefail
build=${1:-build}
found=0
for b in "$build"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ "$found" = 1 ] || { echo "no benchmarks built; configure with -DGRAX_BENCH=ON" >&2; exit 1; }
