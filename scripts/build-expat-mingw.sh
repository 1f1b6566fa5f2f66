#!/usr/bin/env bash
# Builds the static expat for 64-bit Windows that the cross build's recipe files read XML with:
# Debian's own expat source (with Debian's patches, the security fixes among them), compiled
# with Debian's MinGW-w64 (posix threads). Debian packages no MinGW expat. The source comes
# through apt-get source with a deb-src list and package lists of this script's own (in
# OUTPUT_FOLDER/work), so the machine's APT setup is left as it is. Under a minute.
#
# Usage: scripts/build-expat-mingw.sh OUTPUT_FOLDER
#   OUTPUT_FOLDER/expat    the installed expat (include/expat.h, lib/libexpat.a); a second run
#                          with the same Debian version builds nothing
#   OUTPUT_FOLDER/work     the package lists (the source and build files are removed once built)
# Needs x86_64-w64-mingw32-gcc-posix, cmake, ninja and dpkg-source (dpkg-dev).
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$out/work
mkdir -p "$work/lists/partial"

# A deb-src list made of the machine's own Debian sources, in this script's folder.
mkdir -p "$work/parts"
rm -f "$work/parts/"*
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/parts/$(basename "$file")"
done
: >"$work/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" >>"$work/sources.list"
done
apt=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/parts"
  -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root)

version=$(apt-get "${apt[@]}" -qq update >/dev/null 2>&1 && apt-cache "${apt[@]}" showsrc expat 2>/dev/null |
  sed -n 's/^Version: //p' | sort -V | tail -n 1 || true)
[ -n "$version" ] || { echo "build-expat-mingw.sh: no source of expat in Debian's lists" >&2; exit 1; }
if [ -f "$out/expat/lib/libexpat.a" ] && [ "$(cat "$out/expat/version" 2>/dev/null)" = "$version" ]; then
  echo "expat $version for MinGW-w64: $out/expat (built before)"
  exit 0
fi
cd "$work"
rm -rf src build expat_*
apt-get "${apt[@]}" -qq source --download-only "expat=$version" >/dev/null
dpkg-source --no-check -x expat_*.dsc src >/dev/null

cat >toolchain.cmake <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
# Debian's source keeps expat's own tree in expat/ (upstream's repository layout) or at its top.
top=src
[ -f src/expat/CMakeLists.txt ] && top=src/expat
# Debian builds with expat's configure, which defines XML_DTD as 1 (the security fixes it
# carries test its value), and adds XML_GE=1 in debian/rules: the same here with expat's CMake.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$top/expat_config.h.cmake"
rm -rf "$out/expat"
cmake -S "$top" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/expat" -DCMAKE_C_FLAGS=-DXML_GE=1 \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF >/dev/null
cmake --build build >/dev/null
cmake --install build >/dev/null
echo "$version" >"$out/expat/version"
# The installed library is what later runs reuse: the source and the build go.
rm -rf src build expat_*
echo "expat $version for MinGW-w64: $out/expat"
