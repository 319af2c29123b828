#!/usr/bin/env bash
# Plays the page in one more engine than Chromium:
# engine.sh firefox|webkit SOURCE_DIR SITE_BUILD_DIR REPLAY_TOOL.
# Skipped (77) without the engine, its driver, Xvfb for WebKitGTK, or
# Node.js (make deps installs them); builds the site first when it is not
# there, as a bare ctest may run before make web.
set -euo pipefail
engine=$1 source=$2 webdir=$3 replay=$4
skip() { echo "skipped: $1 is missing (make deps installs it)"; exit 77; }
command -v node >/dev/null || skip node
case "$engine" in
  firefox) command -v firefox-esr >/dev/null || skip firefox-esr ;;
  webkit)
    command -v WebKitWebDriver >/dev/null || skip "WebKitWebDriver (webkit2gtk-driver)"
    ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser >/dev/null 2>&1 || skip "WebKitGTK's MiniBrowser (libwebkit2gtk-4.1-0)"
    command -v Xvfb >/dev/null || skip "Xvfb (xvfb)"
    # WebKitGTK asks a page for the language of its locale.
    locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' || skip "the locale ru_RU.UTF-8"
    ;;
  *) echo "usage: $0 firefox|webkit SOURCE_DIR SITE_BUILD_DIR REPLAY_TOOL" >&2; exit 2 ;;
esac
if [ ! -f "$webdir/site/grax-core.wasm" ] || [ ! -f "$webdir/site/index.html" ]; then
  log=$(mktemp)
  if ! "$source/scripts/build-web.sh" "$webdir" >"$log" 2>&1; then
    cat "$log"; rm -f "$log"
    echo "FAIL: the site's build failed"
    exit 1
  fi
  rm -f "$log"
fi
exec node "$source/tests/web/engines.mjs" --engine="$engine" --site="$webdir/site" --replay="$replay"
