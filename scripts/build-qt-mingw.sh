#!/usr/bin/env bash
# Builds the static Qt 6 for 64-bit Windows that hopvale.exe is linked with: Debian's own
# qt6-base and qt6-charts sources (the version of Debian's native Qt tools, which serve as its
# host tools), compiled with Debian's MinGW-w64 (posix threads). Core, Gui, Widgets, PrintSupport,
# Test and Charts (without OpenGL); the Windows, offscreen and minimal platform plugins; bundled
# zlib, PCRE2, libpng, libjpeg, FreeType and HarfBuzz; no OpenGL, D-Bus, SQL, network,
# concurrent, the XML module, ICU, Vulkan or tablet events (Debian's source leaves out the Wintab
# header those need). About an hour on two cores.
#
# Usage: scripts/build-qt-mingw.sh OUTPUT_FOLDER
#   OUTPUT_FOLDER/qt6        the installed Qt: pass it as CMAKE_PREFIX_PATH (README, Windows)
#   OUTPUT_FOLDER/qt6.4.2-mingw-w64-x86_64-static.tar.xz (named after the version built)
#                            the same packed, for HOPVALE_QT_MINGW_TARBALL=... .ci/windows.sh
#   OUTPUT_FOLDER/work       source and build files, which can be removed afterwards
# Needs deb-src entries in APT's sources (for apt-get source) and installs its build tools.
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$out/work
mkdir -p "$work"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

$sudo apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix cmake ninja-build \
  perl xz-utils dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-charts-dev >/dev/null
cd "$work"
for package in qt6-base qt6-charts; do
  if ! ls ${package}_*.dsc >/dev/null 2>&1; then
    apt-get source --download-only "$package" >/dev/null || {
      echo "apt-get source failed: add deb-src to APT's sources (Types: deb deb-src in" \
        "/etc/apt/sources.list.d/debian.sources), run apt-get update, and try again" >&2
      exit 1
    }
  fi
done
version=$(sed -n 's/^Version: \([0-9.]*\).*/\1/p' qt6-base_*.dsc | head -n 1)
charts=$(sed -n 's/^Version: \([0-9.]*\).*/\1/p' qt6-charts_*.dsc | head -n 1)
native=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/^\([0-9.]*\).*/\1/')
[ "$version" = "$native" ] && [ "$charts" = "$native" ] || {
  echo "the sources are Qt $version and Qt Charts $charts, the native tools are Qt $native:" \
    "they must be the same" >&2
  exit 1
}
if [ ! -d charts-src ]; then
  mkdir charts-src
  tar xJf qt6-charts_*.orig.tar.xz -C charts-src --strip-components=1
fi
if [ ! -d src ]; then
  mkdir src
  tar xJf qt6-base_*.orig.tar.xz -C src --strip-components=1
  # Qt 6.4's Windows plugin calls the dynamic OpenGL loader even when OpenGL is off.
  sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    src/src/plugins/platforms/windows/qwindowswindow.cpp
fi

# Only the compilers and the target's roots (the Qt being installed among them, where Charts'
# build finds it): the project's toolchain file adds link flags and an emulator that are for its
# own programs.
cat >toolchain.cmake <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $out/qt6)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
cmake -S src -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$out/qt6" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_static_runtime=ON
cmake --build build -j"$(nproc)"
cmake --install build >/dev/null
# Charts, built against the Qt just installed (its qt-cmake), without OpenGL.
"$out/qt6/bin/qt-cmake" -S charts-src -B charts-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_charts_opengl=OFF
cmake --build charts-build -j"$(nproc)"
cmake --install charts-build >/dev/null
tarball=$out/qt$version-mingw-w64-x86_64-static.tar.xz
tar -C "$out" -cJf "$tarball" qt6
echo "Qt $version for MinGW-w64: $out/qt6 and $tarball"
