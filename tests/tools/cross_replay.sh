#!/usr/bin/env bash
# The replay tool built for WebAssembly, under Node.js, against the native
# one: each script must print the same lines, the same errors and end with
# the same status, and leave the same save slot, and both must clear away the
# temporary a save killed half-way left.
# cross_replay.sh NATIVE_TOOL SOURCE_DIR WASM_BUILD_DIR SCRIPT...
set -euo pipefail
native=$1 source=$2 wasmdir=$3
shift 3
for tool in node emcmake em++; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (make deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Up to date after `make wasm`; a bare ctest builds it here.
if ! "$source/scripts/build-wasm.sh" "$wasmdir" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "FAIL: the WebAssembly build failed"
  exit 1
fi

# A process that has ended, whose save was killed half-way.
sh -c 'exit 0' &
dead=$!
wait "$dead"

failed=0
# Each script as it is, and again in English: both builds carry the same
# catalogues.
for script in "$@"; do
  for lang in "" en; do
    name=$(basename "$script" .txt)${lang:+-$lang}
    { if [ -n "$lang" ]; then echo "lang $lang"; fi; cat "$script"; } >"$work/$name.input"
    for side in native wasm; do
      mkdir -p "$work/$name/$side/config/Quarmix"
      echo "[Torvin]" >"$work/$name/$side/config/Quarmix/Quarmix.conf.save-$dead-aB3dE9"
      if [ "$side" = native ]; then run=("$native"); else run=(node "$wasmdir/grax-replay.js"); fi
      status=0
      XDG_CONFIG_HOME="$work/$name/$side/config" "${run[@]}" <"$work/$name.input" >"$work/$name/$side/out" 2>"$work/$name/$side/err" || status=$?
      echo "$status" >"$work/$name/$side/status"
      cat "$work/$name/$side/config/Quarmix/Quarmix.conf" >"$work/$name/$side/slot" 2>/dev/null || true
      ls -A "$work/$name/$side/config/Quarmix" >"$work/$name/$side/folder"
    done
    lines=$(wc -l <"$work/$name/native/out")
    if [ "$lines" -eq 0 ]; then
      echo "FAIL $name: the native tool printed nothing (status $(cat "$work/$name/native/status"))"
      cat "$work/$name/native/err"
      failed=1
      continue
    fi
    same=1
    for part in out err status slot folder; do
      if ! cmp -s "$work/$name/native/$part" "$work/$name/wasm/$part"; then
        echo "FAIL $name: $part differs (native, then WebAssembly):"
        diff "$work/$name/native/$part" "$work/$name/wasm/$part" | head -c 3000 || true
        echo
        same=0 failed=1
      fi
    done
    # A save clears it away; a script that never saves may leave it.
    if [ -s "$work/$name/native/slot" ] && grep -q '\.save-' "$work/$name/native/folder"; then
      echo "FAIL $name: a save left the killed save's temporary: $(cat "$work/$name/native/folder")"
      same=0 failed=1
    fi
    [ "$same" = 1 ] && echo "ok $name: $lines lines, status $(cat "$work/$name/native/status"), the same from both builds"
  done
done
exit "$failed"
