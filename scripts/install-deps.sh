#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, and only
# those that are missing, so a second run is quick and quiet.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6
  fonts-liberation fonts-dejavu-core
  # Qt's own texts in Russian; the end-to-end test's driver and input.
  qt6-translations-l10n python3 xdotool
  # The install test's validators, `make package` and the start-up benchmark.
  desktop-file-utils appstream dpkg-dev xvfb libx11-dev libxext-dev libxtst-dev libxdamage-dev
)
if [ "${1:-}" = "--shots" ]; then
  # Only for rendering screenshots of real windows.
  packages+=(xvfb xauth imagemagick)
fi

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
