#!/usr/bin/env bash
# Builds Hopvale with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPVALE_BUILD_BENCH=OFF >/dev/null
cmake --build build/test -j2
ctest --test-dir build/test --output-on-failure -j2 "$@"
