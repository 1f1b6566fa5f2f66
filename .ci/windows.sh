#!/usr/bin/env bash
# The Windows side, proved from Linux: cross-builds the core, the registry layer, hopvale-calc,
# the window (hopvale.exe) and their tests with MinGW-w64, and runs them under Wine in a private
# prefix that is thrown away at the end. Checks that
#   - every Windows test program passes (the registry contract against the Win32 registry too,
#     the window's and the settings component's tests on the Windows platform);
#   - hopvale-calc --batch and hopvale-calc chemistry --batch give the native build's rows byte for
#     byte on tests/vectors;
#   - hopvale-calc and its subcommands run their defaults under a German locale, and each
#     subcommand answers --version;
#   - settings move both ways between the file store and Wine's registry (reg import / export);
#   - hopvale.exe on an X server with a window manager: caption, typed keys, the fifteen texts,
#     the stored values after a close and after the session's end, the box before the window;
#   - its Mash Schedule and Water Chemistry windows: opened from the shortcut and the menu, a
#     fault on one step (field) leaving the others shown, a Grain Bill keystroke reaching both,
#     stored at the close and back at the next start; at 96 and 144 dpi each opens wholly on the
#     1920x1080 screen, off the main window, and comes back open where it was;
#   - both programs carry their version information (with the copyright line) and icon;
#   - hopvale.exe --help and --version show on the console it is started from, as from cmd;
#   - hopvale-calc's units ("°F", "°C") read right on a console in code page 437, and the help of
#     both programs reads as a Windows brewer expects;
#   - both programs and the installer carry a manifest (Windows 10, per-monitor DPI awareness);
#   - the NSIS installer (.ci/windows_installer.sh): the same bytes twice, for the brewer alone
#     with the PATH option and for all users into a folder of /D=, the upgrade's and the
#     downgrade's boxes, the wizard to "Run Hopvale", the uninstaller's page, the uninstalls
#     leaving the settings.
# The window needs static Qt for MinGW, which Debian does not package: the tarball
# ../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64-static.tar.xz beside the repository, or the one
# HOPVALE_QT_MINGW_TARBALL names (scripts/build-qt-mingw.sh makes one). Without it the window's
# part is skipped with one line and the rest runs as before.
# The recipe files with Debian's expat, built for MinGW from Debian's source into the cross build's
# folder (scripts/build-expat-mingw.sh: dpkg-dev, and Debian's package servers for the source).
# Installs nothing: needs x86_64-w64-mingw32-g++-posix, wine, fonts-wine, cmake, ninja, a native
# g++ and Eigen's headers (libeigen3-dev), python3-pefile;
# for the window also Debian's Qt 6 tools, Xvfb, openbox, xdotool, xclip, ImageMagick and makensis.
#
# Usage: bash .ci/windows.sh [NATIVE_BUILD_DIR]
#   NATIVE_BUILD_DIR (or HOPVALE_NATIVE_BUILD): a native build tree to take hopvale-calc and
#   hopvale-store-tool from (they are built there when missing). HOPVALE_NATIVE_CALC names a
#   native hopvale-calc directly. Default: build-native-calc, configured without the window.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
start=$(date +%s)
stamp() { echo "=== windows: $1 ($(($(date +%s) - start)) s)"; }

for tool in x86_64-w64-mingw32-g++-posix wine wineserver wineboot cmake ninja timeout od; do
  command -v "$tool" >/dev/null || { echo "windows.sh: $tool is missing" >&2; exit 2; }
done
# Eigen is header-only: the cross build takes Debian's headers (chemistry/CMakeLists.txt).
[ -f /usr/include/eigen3/Eigen/Dense ] ||
  { echo "windows.sh: Eigen's headers are missing (libeigen3-dev)" >&2; exit 2; }
# Wine's own fonts (Debian's fonts-wine): without them Qt lays the windows out in a serif
# fallback that no Windows has, and the layout checks check the wrong thing.
[ -f /usr/share/wine/fonts/tahoma.ttf ] ||
  { echo "windows.sh: Wine's fonts are missing (fonts-wine)" >&2; exit 2; }
# Debian's python, which finds Debian's python3-pefile wherever another python3 comes first.
/usr/bin/python3 -c 'import pefile' 2>/dev/null || { echo "windows.sh: python3-pefile is missing" >&2; exit 2; }

cross_dir=$repo/build-mingw
qt_tarball=${HOPVALE_QT_MINGW_TARBALL:-$repo/../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64-static.tar.xz}
with_window=OFF
if [ -f "$qt_tarball" ]; then
  with_window=ON
  for tool in Xvfb openbox xdotool xclip import makensis cpack winepath /usr/lib/qt6/libexec/moc; do
    command -v "$tool" >/dev/null || { echo "windows.sh: $tool is missing (for the window)" >&2; exit 2; }
  done
else
  echo "=== windows: no Qt for MinGW at $qt_tarball (set HOPVALE_QT_MINGW_TARBALL): the window's cross build is skipped"
fi
native_dir=${1:-${HOPVALE_NATIVE_BUILD:-}}
native_calc=${HOPVALE_NATIVE_CALC:-}
if [ -z "$native_dir" ] && [ -n "$native_calc" ]; then
  native_dir=$(cd "$(dirname "$native_calc")/.." 2>/dev/null && pwd || true)
fi
# The helper is built with the tests; a tree without them cannot give it.
if [ -z "$native_dir" ] || [ ! -f "$native_dir/CMakeCache.txt" ] ||
  ! cmake --build "$native_dir" --target help 2>/dev/null | grep hopvale-store-tool >/dev/null; then
  native_dir=$repo/build-native-calc
fi

# A private Wine world: prefix, home and temporary files in one folder removed on exit, no
# display, no Mono or Gecko prompts, no debug chatter, a fixed locale (so the system decimal
# separator is "." on both sides).
work=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-wine.XXXXXX")
mkdir -p "$work/home" "$work/tmp" "$work/out"
export WINEPREFIX=$work/prefix WINEARCH=win64 HOME=$work/home TMPDIR=$work/tmp
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C LANG=C
unset DISPLAY WAYLAND_DISPLAY
boot_pid=""
app_pid=""
xvfb_pid=""
wm_pid=""
cleanup() {
  local status=$?
  set +e
  [ -n "$boot_pid" ] && kill "$boot_pid" 2>/dev/null && wait "$boot_pid" 2>/dev/null
  # The second build of the installer's programs writes into $work until it ends.
  [ -n "${second_build_pid:-}" ] && wait "$second_build_pid" 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  fi
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$with_window" = ON ]; then
  # A private X server with a window manager (on a bare server a window is never activated),
  # there from the prefix's first boot on; 1920x1080, where the companion windows have room
  # beside the main window (companion_place_checks).
  Xvfb -displayfd 5 -noreset -screen 0 1920x1080x24 -nolisten tcp 5>"$work/out/display" \
    2>"$work/out/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/out/display" ] && break; sleep 0.1; done
  [ -s "$work/out/display" ] || { cat "$work/out/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/out/display")"
  openbox >"$work/out/openbox.log" 2>&1 &
  wm_pid=$!
fi

# The first boot of a new prefix takes a while; it runs while the code compiles.
stamp "booting a new Wine prefix in the background"
(wineboot -i >"$work/out/wineboot.log" 2>&1) &
boot_pid=$!

window_args=()
if [ "$with_window" = ON ]; then
  qt_dir=$cross_dir/qt6-mingw
  if [ ! -f "$qt_dir/unpacked" ] || [ "$qt_tarball" -nt "$qt_dir/unpacked" ]; then
    stamp "unpacking Qt for MinGW ($qt_tarball)"
    rm -rf "$qt_dir" && mkdir -p "$qt_dir"
    tar xJf "$qt_tarball" -C "$qt_dir"
    touch "$qt_dir/unpacked"
  fi
  window_args=(-DCMAKE_PREFIX_PATH="$qt_dir/qt6" -DQT_HOST_PATH=/usr)
fi

# The recipe files' readers: Debian's expat built for MinGW (kept between runs in the cross
# build's folder) and Debian's nlohmann-json headers in a folder of their own. Without either the
# cross build leaves the recipe files out, as before.
recipe_args=()
if [ -f /usr/include/nlohmann/json.hpp ] &&
  bash "$repo/scripts/build-expat-mingw.sh" "$cross_dir/deps" >"$work/out/expat.log" 2>&1; then
  mkdir -p "$cross_dir/deps/nlohmann-include"
  ln -sfn /usr/include/nlohmann "$cross_dir/deps/nlohmann-include/nlohmann"
  recipe_args=(-DEXPAT_INCLUDE_DIR="$cross_dir/deps/expat/include"
    -DEXPAT_LIBRARY="$cross_dir/deps/expat/lib/libexpat.a"
    -DHOPVALE_NLOHMANN_JSON_INCLUDE="$cross_dir/deps/nlohmann-include")
  stamp "$(tail -n 1 "$work/out/expat.log")"
else
  cat "$work/out/expat.log" 2>/dev/null || true
  echo "=== windows: no expat for MinGW or no nlohmann-json headers: the recipe files are left out"
fi

stamp "cross build ($cross_dir)"
cmake -S "$repo" -B "$cross_dir" -G Ninja --no-warn-unused-cli \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DHOPVALE_BUILD_UI=$with_window "${window_args[@]}" "${recipe_args[@]}" \
  -DHOPVALE_BUILD_BENCH=OFF -DHOPVALE_BUILD_FUZZ=OFF >/dev/null
# Keep going past a program that does not compile for Windows: it counts as a failed test
# program below, and the others still run.
set +e
cmake --build "$cross_dir" -j2 -- -k 0 2>&1 | tee "$work/out/cross-build.log"
set -e
# Programs whose sources failed now: an older .exe of theirs may still lie there.
mapfile -t unbuilt < <(sed -n 's|^FAILED: .*CMakeFiles/\([^/]*\)\.dir/.*|\1|p' "$work/out/cross-build.log" |
  sort -u)
programs=(cli/hopvale-calc.exe tests/windows/hopvale-store-tool.exe)
[ "$with_window" = ON ] && programs+=(ui/hopvale.exe tests/windows/hopvale-console-run.exe)
for exe in "${programs[@]}"; do
  [ -f "$cross_dir/$exe" ] || { echo "$exe was not built" >&2; exit 1; }
done

if [ "$with_window" = ON ]; then
  # The installer's programs once more, in another folder, for the same installer bytes
  # (.ci/windows_installer.sh compares); beside the checks below, which mostly wait on Wine.
  # shellcheck source=.ci/windows_installer.sh
  source "$repo/.ci/windows_installer.sh"
  start_second_build
fi

stamp "native helpers ($native_dir)"
if [ ! -f "$native_dir/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$native_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHOPVALE_BUILD_UI=OFF -DHOPVALE_BUILD_BENCH=OFF -DHOPVALE_BUILD_FUZZ=OFF >/dev/null
fi
native_targets=(hopvale-store-tool)
[ -n "$native_calc" ] && [ -x "$native_calc" ] || native_targets+=(hopvale-calc)
cmake --build "$native_dir" -j2 --target "${native_targets[@]}"
[ -n "$native_calc" ] && [ -x "$native_calc" ] || native_calc=$native_dir/cli/hopvale-calc
native_store_tool=$native_dir/tests/windows/hopvale-store-tool

stamp "waiting for the Wine prefix"
wait "$boot_pid" || { cat "$work/out/wineboot.log"; echo "wineboot failed" >&2; exit 1; }
boot_pid=""
# Wine's own fonts (Debian's fonts-wine) into the prefix's Fonts folder: Debian's Wine 8 looks
# for them under a path it cannot open ("Z:\usr\share\wine\../fonts"), and without them every
# window, Qt's included, is laid out in Liberation Sans where Windows has Tahoma.
cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# The boot's server lingers a few seconds; then one that stays up between the many short wine
# runs below (ended in cleanup).
wineserver -w
wineserver -p >/dev/null 2>&1
# Windows' core fonts that Debian has metric-compatible stand-ins for (fonts-liberation).
for font in "Arial|Liberation Sans" "Times New Roman|Liberation Serif" "Courier New|Liberation Mono"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${font%|*}" /t REG_SZ /d "${font#*|}" /f \
    >/dev/null 2>&1
done

passed=0
failed=0
check() {  # check NAME STATUS: counts one scripted check
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
    echo "PASS $1"
  else
    failed=$((failed + 1))
    echo "FAIL $1"
  fi
}

if [ "$with_window" = ON ]; then
  # What the windows are laid out in: Qt's Windows platform takes the system's message font.
  wine "$cross_dir/tests/windows/hopvale-window-texts.exe" --message-font 2>/dev/null | tr -d '\r' \
    >"$work/out/message-font.txt"
  sed 's/^/  /' "$work/out/message-font.txt"
  check "Wine's message font, which Qt lays the windows out in, is drawn in Tahoma (fonts-wine), as on Windows" \
    "$(grep -qx $'drawn\tTahoma' "$work/out/message-font.txt" && echo 0 || echo 1)"
fi

stamp "Windows test programs under Wine"
# One ctest entry per test program in the cross build (see tests/CMakeLists.txt).
mapfile -t test_programs < <(ctest --test-dir "$cross_dir" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ ${#test_programs[@]} -gt 0 ] || { echo "no Windows test program is defined" >&2; exit 1; }
for name in "${test_programs[@]}"; do
  exe=$(find "$cross_dir/tests" -name "$name.exe" -not -path '*/googletest/*' | head -n 1)
  if [ -z "$exe" ] || printf '%s\n' "${unbuilt[@]}" | grep -qx "$name"; then
    echo "$name: not built for Windows (see the compiler's messages above)"
    failed=$((failed + 1))
    continue
  fi
  log=$work/out/$name.log
  set +e
  # Straight into a file, never a pipe: Wine's services, started by the first program, inherit
  # its output and would hold a pipe open for as long as they live.
  platform=()
  # The window's tests on the real Windows platform (on the X server above): Qt's offscreen
  # platform has no font database on Windows, and the window's fonts are part of what is tested.
  [[ "$name" == ui_* ]] && platform=(-platform windows)
  (cd "$(dirname "$exe")" && timeout 600 wine "$exe" "${platform[@]}" --gtest_color=no) >"$log" 2>&1
  status=$?
  set -e
  sed -i 's/\r$//' "$log"
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -n 1)
  ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -n 1)
  bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below.*/\1/p' "$log" | tail -n 1)
  ok=${ok:-0}
  bad=${bad:-0}
  if [ -z "$ran" ] || { [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; }; then
    bad=$((bad + 1))  # crashed or ended without its summary
    echo "$name: exit status $status without a complete summary; its output:"
    tail -n 40 "$log"
  fi
  echo "$name: ${ran:-?} tests ran, $ok passed, $bad failed"
  grep '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u || true
  passed=$((passed + ok))
  failed=$((failed + bad))
done

# version_check EXE NAME: the program's version information is the project's, with the copyright
# line of debian/copyright, and it carries the icon.
version=$(sed -n 's/^project(Hopvale VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
copyright="Copyright (C) $(sed -n 's/^Copyright: *//p' "$repo/debian/copyright" | head -n 1)"
# NAME "-" for the installer and its uninstaller, which carry no program names.
version_check() {
  local same=0 what=$2.exe
  [ "$2" = - ] && what=$(basename "$1")
  /usr/bin/python3 "$repo/tests/windows/version_resource.py" "$1" "$2" "$version" "$copyright" \
    >"$work/out/version.txt" 2>&1 || same=1
  sed 's/^/  /' "$work/out/version.txt"
  check "$what ($1) carries its version information ($version, \"$copyright\"), icon and manifest" "$same"
}

stamp "version information and icons"
version_check "$cross_dir/cli/hopvale-calc.exe" hopvale-calc
[ "$with_window" = ON ] && version_check "$cross_dir/ui/hopvale.exe" hopvale

stamp "hopvale-calc --batch: Wine against native"
wine_calc=$cross_dir/cli/hopvale-calc.exe
vectors=$repo/tests/vectors/batch_inputs.tsv
# point: both take the system's separator ("." in the C locale); comma: both are told ",";
# german: Wine's system locale de-DE gives "," through the Windows locale call (Wine takes it
# from LC_ALL, installed on Linux or not) and the native build is told ",".
for mode in point comma german; do
  native_args=(--batch)
  wine_args=(--batch)
  wine_locale=C
  case $mode in
    comma) native_args+=(--decimal-mark=,) wine_args+=(--decimal-mark=,) ;;
    german) native_args+=(--decimal-mark=,) wine_locale=de_DE.UTF-8 ;;
  esac
  set +e
  "$native_calc" "${native_args[@]}" <"$vectors" >"$work/out/native.rows" 2>"$work/out/native.err"
  native_status=$?
  LC_ALL=$wine_locale LANG=$wine_locale wine "$wine_calc" "${wine_args[@]}" <"$vectors" \
    >"$work/out/wine.rows" 2>"$work/out/wine.err"
  wine_status=$?
  set -e
  sed -i 's/\r$//' "$work/out/native.rows" "$work/out/wine.rows"
  same=0
  if [ "$native_status" -ne "$wine_status" ]; then
    echo "exit status: native $native_status, Wine $wine_status"
    same=1
  fi
  if ! cmp -s "$work/out/native.rows" "$work/out/wine.rows"; then
    diff <(cat -A "$work/out/native.rows") <(cat -A "$work/out/wine.rows") | head -n 20 | cut -c1-300
    same=1
  fi
  rows=$(wc -l <"$work/out/wine.rows")
  failing=$(awk -F'\t' '$16 != ""' "$work/out/wine.rows" | wc -l)
  echo "$mode: $rows rows ($failing end in a failure), exit status $wine_status"
  check "batch rows ($mode) identical to the native build" "$same"
done

stamp "hopvale-calc chemistry --batch: Wine against native"
# The water chemistry's rows, every digit of every result and message, on the main calculation's
# default volumes: the software Extended80 must give the same bytes on Windows.
water_vectors=$repo/tests/vectors/water_batch_inputs.tsv
set +e
"$native_calc" chemistry --batch <"$water_vectors" >"$work/out/native-water.rows" 2>"$work/out/native-water.err"
native_status=$?
wine "$wine_calc" chemistry --batch <"$water_vectors" >"$work/out/wine-water.rows" 2>"$work/out/wine-water.err"
wine_status=$?
set -e
sed -i 's/\r$//' "$work/out/native-water.rows" "$work/out/wine-water.rows"
same=0
[ "$native_status" -eq "$wine_status" ] || { echo "exit status: native $native_status, Wine $wine_status"; same=1; }
if ! cmp -s "$work/out/native-water.rows" "$work/out/wine-water.rows"; then
  diff <(cat -A "$work/out/native-water.rows") <(cat -A "$work/out/wine-water.rows") | head -n 20 | cut -c1-300
  same=1
fi
echo "chemistry: $(wc -l <"$work/out/wine-water.rows") rows, exit status $wine_status"
check "chemistry batch rows identical to the native build" "$same"

stamp "hopvale-calc and its subcommands on their defaults under Wine's German locale"
# Nothing typed but the chemistry's grist: every default is written in the locale's ",", so each
# run has no fault and gives the native build's figures when that is told ",".
for args in "" "mash" "chemistry --malt=10:2L:base" "--units=metric" "mash --units=metric"; do
  read -r -a run_args <<<"$args"
  set +e
  "$native_calc" "${run_args[@]}" --tsv --decimal-mark=, >"$work/out/native-defaults.tsv" 2>&1
  native_status=$?
  LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 wine "$wine_calc" "${run_args[@]}" --tsv \
    >"$work/out/wine-defaults.tsv" 2>&1
  wine_status=$?
  set -e
  sed -i 's/\r$//' "$work/out/wine-defaults.tsv"
  same=0
  [ "$native_status" -eq 0 ] && [ "$wine_status" -eq 0 ] ||
    { echo "exit status: native $native_status, Wine $wine_status"; same=1; }
  cmp -s "$work/out/native-defaults.tsv" "$work/out/wine-defaults.tsv" ||
    { diff "$work/out/native-defaults.tsv" "$work/out/wine-defaults.tsv" | head -n 10; same=1; }
  check "hopvale-calc ${args:-(no options)}: the defaults under de-DE, as the native build's" "$same"
done
set +e
wine_version=$(wine "$wine_calc" water --version 2>&1 | tr -d '\r')
wine_status=$?
set -e
same=0
[ "$wine_status" -eq 0 ] && [ "$wine_version" = "$("$native_calc" --version)" ] || same=1
check "hopvale-calc water --version prints the version ($wine_version)" "$same"

stamp "settings moved between the file store and Wine's registry"
wine_store_tool=$cross_dir/tests/windows/hopvale-store-tool.exe
move=$work/move
mkdir -p "$move/linux/hopvale" "$move/windows/hopvale"
# compare_reads NAME FROM_READ TO_READ: ASCII texts and the other value types must read the same
# on both sides and as written; texts outside ASCII are shown side by side.
compare_reads() {
  local same=0
  if ! diff <(grep -v '^non-ascii' "$2") <(grep -v '^non-ascii' "$3") | cut -c1-200; then
    same=1
  fi
  if grep -h '^ascii.*(written' "$2" "$3" | cut -c1-200 | grep .; then
    same=1
  fi
  paste -d '\n' <(grep '^non-ascii' "$2" | sed 's/^non-ascii/  before/') \
    <(grep '^non-ascii' "$3" | sed 's/^non-ascii/  after /')
  check "$1" "$same"
}
key='Software\HopvaleMove\FromLinux'
XDG_CONFIG_HOME=$move/linux "$native_store_tool" write "$key"
store_file=$move/linux/hopvale/HKEY_CURRENT_USER.reg
# Values of other types, as a brewer's hand-merged file could hold them.
printf '\n[HKEY_CURRENT_USER\\%s]\n"dword"=dword:00000007\n"expand"=hex(2):25,50,41,54,48,25,00\n"binary empty"=hex:\n"multi"=hex(7):61,00,62,00,00\n' \
  "$key" >>"$store_file"
XDG_CONFIG_HOME=$move/linux "$native_store_tool" read "$key" >"$move/linux.read"
cp "$store_file" "$move/from-linux.reg"
(cd "$move" && wine reg import from-linux.reg) >/dev/null 2>&1 || echo "reg import failed"
wine "$wine_store_tool" read "$key" >"$move/windows.read"
sed -i 's/\r$//' "$move/windows.read"
echo "file store file ($(head -n 1 "$store_file")) imported with reg import, read through the Win32 backend:"
compare_reads "settings written on Linux read the same on Windows" "$move/linux.read" "$move/windows.read"

key='Software\HopvaleMove\FromWindows'
wine "$wine_store_tool" write "$key"
{
  wine reg add "HKCU\\$key" /v dword /t REG_DWORD /d 7 /f
  wine reg add "HKCU\\$key" /v expand /t REG_EXPAND_SZ /d '%PATH%' /f
  wine reg add "HKCU\\$key" /v 'binary empty' /t REG_BINARY /f
  wine reg add "HKCU\\$key" /v multi /t REG_MULTI_SZ /d 'a\0b' /f
} >/dev/null 2>&1
wine "$wine_store_tool" read "$key" >"$move/windows2.read"
sed -i 's/\r$//' "$move/windows2.read"
(cd "$move" && wine reg export "HKCU\\$key" exported.reg /y) >/dev/null 2>&1 || echo "reg export failed"
cp "$move/exported.reg" "$move/windows/hopvale/HKEY_CURRENT_USER.reg"
XDG_CONFIG_HOME=$move/windows "$native_store_tool" read "$key" >"$move/linux2.read"
bom=$(od -An -tx1 -N2 "$move/exported.reg" | tr -d ' ')
echo "reg export (byte-order mark $bom, $(grep -c $'\r' "$move/exported.reg") CR bytes) read through the file store:"
compare_reads "settings written on Windows read the same on Linux" "$move/windows2.read" "$move/linux2.read"
# The file store rewrites the exported file in its own format when it saves; nothing is lost.
XDG_CONFIG_HOME=$move/windows "$native_store_tool" write 'Software\HopvaleMove\Again'
XDG_CONFIG_HOME=$move/windows "$native_store_tool" read "$key" >"$move/linux3.read"
same=0
cmp -s "$move/linux2.read" "$move/linux3.read" || same=1
check "an exported file keeps its values when the file store saves into it" "$same"

# hopvale-calc typed at a console's prompt: the console shows its text in the console's own code
# page (437 here, as in a stock cmd), so the units and the help's marks read right only if the
# program writes them to the console as characters. hopvale-console-run gives it a console of its
# own (Wine's needs the X server) and prints what it showed; that must be the text the same run
# writes into a file, which is UTF-8.
console_unit_checks() {
  stamp "hopvale-calc on a console in code page 437"
  local runner=$cross_dir/tests/windows/hopvale-console-run.exe exe status same run mark
  exe=$(winepath -w "$wine_calc" 2>/dev/null)
  for run in "mash|°F" "mash --units=metric|°C" "--units=metric|°C" "mash --help|°F" \
    "--units=metric --help|°C"; do
    mark=${run#*|}
    run=${run%|*}
    # shellcheck disable=SC2086
    wine "$wine_calc" $run >"$work/out/redirected.txt" 2>&1
    # shellcheck disable=SC2086
    timeout 120 wine "$runner" --console-program "$exe" $run >"$work/out/console.txt" \
      2>"$work/out/console.err"
    status=$?
    # The console keeps no tab and no blank at a row's end, and ends in blank rows to its cursor.
    for file in "$work/out/redirected.txt" "$work/out/console.txt"; do
      sed -i -e 's/\r$//' "$file"
      expand "$file" | sed -e 's/ *$//' -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$file.plain"
    done
    same=0
    [ "$status" -eq 0 ] && grep -qF "$mark" "$work/out/redirected.txt.plain" &&
      cmp -s "$work/out/redirected.txt.plain" "$work/out/console.txt.plain" || same=1
    if [ "$same" -ne 0 ]; then
      echo "  exit status $status; $(head -c 300 "$work/out/console.err"); the console showed:"
      diff "$work/out/redirected.txt.plain" "$work/out/console.txt.plain" | head -n 8 | sed 's/^/  | /'
    fi
    check "hopvale-calc $run on a console shows \"$mark\" and the text it writes into a file" "$same"
  done
  # The help as a Windows brewer reads it: no help2man mark, no POSIX printf, the registry.
  wine "$wine_calc" --help 2>&1 | tr -d '\r' >"$work/out/help.txt"
  wine "$cross_dir/ui/hopvale.exe" --help 2>&1 | tr -d '\r' >>"$work/out/help.txt"
  same=0
  grep -qF '*Exit status*' "$work/out/help.txt" && same=1
  grep -qF 'printf' "$work/out/help.txt" && same=1
  [ "$(grep -c '^Exit status:$' "$work/out/help.txt")" -eq 2 ] || same=1
  grep -qF 'type rows.tsv | hopvale-calc --batch' "$work/out/help.txt" || same=1
  grep -qF 'HKEY_CURRENT_USER\Software\Vantrel\Hopvale' "$work/out/help.txt" || same=1
  [ "$same" -eq 0 ] || grep -n 'Exit status\|printf\|type rows\|HKEY\|XDG' "$work/out/help.txt" | sed 's/^/  /'
  check "hopvale-calc --help and hopvale.exe --help on Windows: \"Exit status:\", a batch example cmd and PowerShell run, the inputs in the registry" "$same"
}

if [ "$with_window" = ON ]; then
  console_unit_checks
fi

if [ "$with_window" = ON ]; then
  # shellcheck source=.ci/windows_window.sh
  source "$repo/.ci/windows_window.sh"
  set +e  # each step counts as a check; a failing one does not end the others
  window_checks
  units_checks
  companion_checks
  companion_place_checks
  large_value_checks
  notices_checks
  installer_checks
  session_end_checks
  console_checks
  set -e
fi

stamp "stopping Wine"
wineserver -k >/dev/null 2>&1 || true
wineserver -w
stamp "done"
echo "Windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
