#!/bin/bash
# Makes the guide's pictures of the real windows (docs/window.png, window-metric.png,
# window-error.png, mash-schedule.png, water-chemistry.png, the companions' charts,
# mash-schedule-chart.png and water-chemistry-chart.png, and the two companions again under a
# dark scheme: mash-schedule-dark.png, water-chemistry-dark.png) from a fresh build, on Qt's
# offscreen screen the size of a common laptop's (1366 x 768), with a private home so that no
# stored inputs of yours appear in them. The dark scheme is qt6ct's "darker" (Debian's qt6ct).
# Run from the repository's root:
#   scripts/screenshots.sh [BUILD_DIR]
# Then look at each picture before committing it.
set -euo pipefail
build=${1:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target window_screenshots
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
screen="offscreen:configfile=$(pwd)/scripts/laptop_screen.json"
HOME=$home/light XDG_CONFIG_HOME=$home/light/.config QT_QPA_PLATFORM=$screen \
  "$build/tests/ui/window_screenshots" docs
# The dark run's main-window pictures are left in its own folder: the guide's dark picture of the
# main window is the one taken on a desktop (window-dark.png).
mkdir -p "$home/dark/.config/qt6ct" "$home/pictures"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
  /usr/share/qt6ct/colors/darker.conf >"$home/dark/.config/qt6ct/qt6ct.conf"
HOME=$home/dark XDG_CONFIG_HOME=$home/dark/.config QT_QPA_PLATFORM=$screen \
  QT_QPA_PLATFORMTHEME=qt6ct "$build/tests/ui/window_screenshots" "$home/pictures" -dark
cp "$home/pictures/mash-schedule-dark.png" "$home/pictures/water-chemistry-dark.png" docs/
echo "written: docs/window*.png docs/mash-schedule*.png docs/water-chemistry*.png"
