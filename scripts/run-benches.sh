#!/usr/bin/env bash
# Runs every benchmark program in the build folder.
set -euo pipefail
build=${1:-build}
found=0
for b in "$build"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ "$found" = 1 ] || echo "no benchmarks built"
