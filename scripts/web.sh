#!/usr/bin/env bash
# Builds the page (the calculation core in WebAssembly with Debian's emscripten, the page's
# files, its icons from the program's SVG icon, the service worker's list) into build/web/, a
# folder any static web host serves, and serves it on 127.0.0.1. Installs what is missing.
#   scripts/web.sh              build, then serve on http://127.0.0.1:8080/ (PORT=... for another)
#   scripts/web.sh --build-only build only
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
[ "${1:-}" = "--build-only" ] && serve=0

bash scripts/deps.sh emscripten nodejs librsvg2-bin
# Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn) where
# Debian keeps them; a node from elsewhere looks there only when told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten ships its system libraries built, in a cache only root may write; a user
# takes them as they are (the build needs none that is not there).
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_FROZEN_CACHE=1
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S web -B build/web-core -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" >/dev/null
cmake --build build/web-core -j"${JOBS:-2}" --target hopvale_core

out=build/web
rm -rf "$out"
mkdir -p "$out/app" "$out/icons"
cp web/app/index.html web/app/app.css web/app/manifest.webmanifest "$out/"
cp web/app/*.mjs "$out/app/"
cp build/web-core/hopvale-core.mjs build/web-core/hopvale-core.wasm "$out/app/"
cp ui/resources/icons/hopvale.svg "$out/icons/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" ui/resources/icons/hopvale.svg -o "$out/icons/hopvale-$size.png"
done

# The service worker keeps every file; its version is the files' digest, so that a new build
# replaces the cache and an unchanged one keeps it.
files=$(cd "$out" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$out" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list="'./'"
for f in $files; do list="$list, '$f'"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/app/sw.js >"$out/sw.js"
echo "The page is in $out/ ($(echo "$files" | wc -l) files and sw.js; version $version)."

if [ "$serve" -eq 1 ]; then
  exec node web/serve.mjs "$out" "${PORT:-8080}"
fi
