#!/usr/bin/env bash
# Runs one browser test:
# run.sh TEST SOURCE_DIR SITE_BUILD_DIR REPLAY_TOOL SHOTS_TOOL.
# Skipped (77) without Chromium, Node.js or the pinned playwright-core (make
# deps installs them); builds the site first when it is not there, as a bare
# ctest may run before make web.
set -euo pipefail
test=$1 source=$2 webdir=$3 replay=$4 shots=$5
if [ ! -x /usr/bin/chromium ]; then echo "skipped: /usr/bin/chromium is missing (make deps installs it)"; exit 77; fi
if ! command -v node >/dev/null; then echo "skipped: node is missing (make deps installs it)"; exit 77; fi
if [ ! -f "$source/web/node_modules/playwright-core/package.json" ]; then
  echo "skipped: web/node_modules/playwright-core is missing (make deps installs it)"
  exit 77
fi
if [ ! -f "$webdir/site/grax-core.wasm" ] || [ ! -f "$webdir/site/index.html" ]; then
  log=$(mktemp)
  if ! "$source/scripts/build-web.sh" "$webdir" >"$log" 2>&1; then
    cat "$log"; rm -f "$log"
    echo "FAIL: the site's build failed"
    exit 1
  fi
  rm -f "$log"
fi
exec node "$source/tests/web/$test.mjs" --site="$webdir/site" --replay="$replay" --desktop-shots="$shots" --out="$webdir"
