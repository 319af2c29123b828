#!/usr/bin/env bash
# Installs the Debian packages the game, its tests, its tools and its package
# need, and only those that are missing, so a second run is quick and quiet.
# --bench-startup adds what the start-up benchmark needs, --shots what the
# screenshots need.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  # The state JSON of the replay tool.
  nlohmann-json3-dev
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
  # The core built for WebAssembly and run under Node.js.
  emscripten nodejs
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
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
