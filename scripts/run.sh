#!/usr/bin/env bash
# Builds Hopvale (release) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHOPVALE_BUILD_TESTS=OFF -DHOPVALE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j2 --target hopvale
exec build/release/ui/hopvale "$@"
