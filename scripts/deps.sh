#!/usr/bin/env bash
# Installs, on Debian 12 or Ubuntu, whatever the build, the tests and the window need and is
# missing. Uses sudo when not root. Pass extra package names as arguments.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libeigen3-dev
  libexpat1-dev nlohmann-json3-dev libvalijson-dev poppler-utils libxml2-utils
  qt6-base-dev qt6-base-dev-tools libqt6widgets6 libgl-dev
  qt6-charts-dev libqt6opengl6-dev
  xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-liberation libsm-dev libice-dev
  dpkg-dev debhelper fakeroot file groff-base python3-pefile
  nsis openbox xclip imagemagick qt6ct
  dbus at-spi2-core python3-pyatspi
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
