#!/usr/bin/env bash
# Builds Hopvale with its tests and runs every test; then builds the page and runs its tests in
# headless chromium (HOPVALE_WEB_TESTS=0 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."
web=${HOPVALE_WEB_TESTS:-1}
extra=()
if [ "$web" = 1 ]; then
  extra=(chromium emscripten nodejs librsvg2-bin)
  # npm comes with a node from elsewhere than Debian; Debian's node has it as a package.
  command -v npm >/dev/null || extra+=(npm)
fi
bash scripts/deps.sh "${extra[@]}"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPVALE_BUILD_BENCH=OFF >/dev/null
cmake --build build/test -j2
ctest --test-dir build/test --output-on-failure -j2 "$@"
if [ "$web" = 1 ]; then
  bash scripts/web.sh --build-only
  # From a copy under build/, so that npm writes nothing into the source tree.
  mkdir -p build/web-tests
  cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs build/web-tests/
  (cd build/web-tests && npm ci --no-audit --no-fund --loglevel=error &&
    HOPVALE_SOURCE_DIR=$OLDPWD npm test)
fi
