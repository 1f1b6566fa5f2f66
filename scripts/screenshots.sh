#!/bin/bash
# Makes the guide's pictures of the real windows (docs/window.png, window-metric.png,
# window-error.png, mash-schedule.png, water-chemistry.png, and the companions' charts,
# mash-schedule-chart.png and water-chemistry-chart.png) from a fresh build, with a private
# home so that no stored inputs of yours appear in them. Run from the repository's root:
#   scripts/screenshots.sh [BUILD_DIR]
# Then look at each picture before committing it.
set -euo pipefail
build=${1:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target window_screenshots
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen \
  "$build/tests/ui/window_screenshots" docs
echo "written: docs/window*.png docs/mash-schedule*.png docs/water-chemistry*.png"
