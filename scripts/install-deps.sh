#!/usr/bin/env bash
# Installs the Debian packages the game, its tests, its tools and its package
# need, and only those that are missing, so a second run is quick and quiet.
# --bench-startup adds what the start-up benchmark needs, --shots what the
# screenshots need.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6
  fonts-liberation fonts-dejavu-core
  # Qt's own texts in Russian; the end-to-end test's driver and input.
  qt6-translations-l10n python3 xdotool
  # The end-to-end test's X server, the install test's validators and the
  # package's dependency scan (dpkg-shlibdeps).
  xvfb desktop-file-utils appstream dpkg-dev
  # The accessibility test: a private session bus, the accessibility bus and
  # Debian's python bindings to it.
  dbus dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # The real screen reader's test: Orca, the speech server it talks to (its
  # voice there writes to a file), the settings store Orca and gsettings use,
  # and the Russian locale Orca speaks in. The speech test needs only the
  # server, its generic module and its symbol tables.
  orca speech-dispatcher dconf-gsettings-backend dconf-service libglib2.0-bin locales
  # The core built for WebAssembly and run under Node.js.
  emscripten nodejs
  # The browser edition's tests and benchmark drive Debian's Chromium; its
  # Russian words too, without which it asks a page for English (the page
  # heard through Orca).
  chromium chromium-l10n
  # The same page in Firefox ESR, over the WebDriver BiDi it speaks itself,
  # and in WebKitGTK through its WebDriver (which brings its MiniBrowser);
  # WebKitGTK draws on the end-to-end test's Xvfb, in the Russian locale
  # generated below.
  firefox-esr webkit2gtk-driver
)
case "${1:-}" in
  --bench-startup) packages+=(libx11-dev libxext-dev libxtst-dev libxdamage-dev) ;;
  --shots) packages+=(xauth imagemagick) ;;
  "") ;;
  *) echo "usage: $0 [--bench-startup | --shots]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
# npm comes with some builds of Node.js, which then provide it; Debian's own
# package only when there is none, as it would replace such a Node.js.
command -v npm >/dev/null || missing+=(npm)
# Orca speaks Russian, and WebKitGTK asks a page for Russian, only in a
# Russian locale, which Debian does not generate by itself.
need_locale=false
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' || need_locale=true
# The browser tests' driver, pinned in web/package-lock.json: installed again
# only when it is missing or the lock file changed since.
web=$(cd "$(dirname "$0")/../web" && pwd)
need_npm=false
if [ ! -d "$web/node_modules/playwright-core" ] || [ "$web/package-lock.json" -nt "$web/node_modules" ]; then
  need_npm=true
fi
[ ${#missing[@]} -eq 0 ] && [ "$need_locale" = false ] && [ "$need_npm" = false ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]} ru_RU.UTF-8" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$need_locale" = true ]; then
  echo "Generating the locale ru_RU.UTF-8"
  $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
if [ "$need_npm" = true ]; then
  echo "Installing the browser tests' npm packages in web/node_modules"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$web/node_modules"
fi
