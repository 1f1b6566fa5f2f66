# shellcheck shell=bash
# The Windows installer under Wine, sourced by .ci/windows.sh after .ci/windows_window.sh (whose
# start_program, shows_then_closes, ends_with_zero, stored and version_check it uses): made twice
# from one build for the same bytes; installed for the brewer alone with hopvale-calc on the
# PATH, as an older version; the upgrade's box, cancelled and confirmed, then the whole wizard to
# its finish page's "Run Hopvale"; the downgrade refused silently and in its box; the
# uninstaller's first page; the uninstall; then for all users into a folder of the brewer's
# (/D=) and its uninstall. The brewer's settings stay through all of it.
# Uses windows.sh's check, stamp, $work, $cross_dir and $version.

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Hopvale Installer'

# entry ROOT NAME: the Add/Remove entry's value, "TYPE DATA", under HKCU or HKLM.
entry() {
  wine reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}

# window_texts TITLE: the texts of the controls of the visible windows so titled, one a line,
# "class<TAB>fits<TAB>text" (tests/windows/window_texts.cpp).
window_texts() {
  wine "$cross_dir/tests/windows/hopvale-window-texts.exe" "$1" 2>/dev/null | tr -d '\r'
}

# wait_texts TITLE TEXT: waits up to 60 s for a window so titled that shows TEXT; its texts are
# then in $work/out/texts.txt.
wait_texts() {
  for _ in $(seq 200); do
    window_texts "$1" >"$work/out/texts.txt"
    grep -qF -- "$2" "$work/out/texts.txt" && return 0
    sleep 0.3
  done
  echo "  no window \"$1\" showing \"$2\"; last seen:"
  sed 's/^/  | /' "$work/out/texts.txt" | head -n 20
  return 1
}

# press TITLE KEY: the key, typed into the window whose title begins with TITLE (a wizard's adds
# its page's name): the active one if it is so titled (a box above its wizard, of the same
# title), else the last one found.
press() {
  local id
  id=$(xdotool getactivewindow 2>/dev/null)
  if [ -z "$id" ] || [[ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$1"* ]]; then
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -n 1)
    [ -n "$id" ] || { echo "  no window \"$1\" for $2"; return 1; }
    xdotool windowactivate --sync "$id" 2>/dev/null
  fi
  xdotool key "$2" 2>/dev/null
  sleep 0.3
}

# on_path ROOT: how many times the PATH of the scope holds the folder of hopvale-calc.exe.
on_path() {
  local key='HKCU\Environment'
  [ "$1" = HKLM ] && key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
  wine reg query "$key" /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p' |
    tr ';' '\n' | grep -cixF -- "$2"
}

# wait_gone PATH...: waits up to 30 s for the uninstaller's copy of itself to finish its work.
wait_gone() {
  local path left
  for _ in $(seq 300); do
    left=0
    for path in "$@"; do [ -e "$path" ] && left=1; done
    [ "$left" -eq 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_exit PID: the process's exit status, killing it after 60 s (status 124).
wait_exit() {
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && { kill "$1"; wait "$1" 2>/dev/null; return 124; }
  wait "$1"
}

# start_second_build: configures and builds the installer's programs in $work/again (the first
# build's options, another folder), in the background; its output in $work/out/again.log.
second_build_pid=""
start_second_build() {
  stamp "a second build of the installer's programs, in another folder, in the background"
  (cmake -S "$repo" -B "$work/again" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DHOPVALE_BUILD_UI=ON "${window_args[@]}" "${recipe_args[@]}" -DHOPVALE_BUILD_TESTS=OFF \
    -DHOPVALE_BUILD_BENCH=OFF -DHOPVALE_BUILD_FUZZ=OFF &&
    cmake --build "$work/again" -j2 --target hopvale hopvale-calc) >"$work/out/again.log" 2>&1 &
  second_build_pid=$!
}

installer_checks() {
  stamp "the Windows installer"
  (cd "$cross_dir" && cpack -G NSIS >"$work/out/cpack.log" 2>&1) ||
    { cat "$work/out/cpack.log"; check "cpack -G NSIS makes the installer" 1; return; }
  local installer=$cross_dir/hopvale-$version-win64.exe
  check "cpack -G NSIS makes $(basename "$installer")" "$([ -f "$installer" ] && echo 0 || echo 1)"
  [ -f "$installer" ] || return
  echo "installer: $(stat -c %s "$installer") bytes; hopvale.exe: $(stat -c %s "$cross_dir/ui/hopvale.exe") bytes"
  cp "$installer" "$work/out/first-installer.exe"
  (cd "$cross_dir" && cpack -G NSIS >"$work/out/cpack.log" 2>&1)
  local same=0
  cmp -s "$installer" "$work/out/first-installer.exe" || same=1
  check "two cpack runs of one build give the same installer bytes" "$same"
  version_check "$installer" -
  same=0
  if [ -n "$second_build_pid" ] && wait "$second_build_pid" &&
    (cd "$work/again" && cpack -G NSIS >"$work/out/cpack-again.log" 2>&1); then
    cmp -s "$installer" "$work/again/hopvale-$version-win64.exe" || same=1
  else
    tail -n 20 "$work/out/again.log" "$work/out/cpack-again.log" 2>/dev/null
    same=1
  fi
  second_build_pid=""
  check "two builds of one commit in two folders give the same installer bytes ($(stat -c %s "$installer") bytes)" "$same"
  # The same installer as an older version, for the upgrade and the refused downgrade.
  local older=$cross_dir/hopvale-1.0.0-win64.exe
  (cd "$cross_dir" && cpack -G NSIS -D CPACK_PACKAGE_VERSION=1.0.0 -D CPACK_PACKAGE_VERSION_MINOR=0 \
    -D CPACK_HOPVALE_VERSION4=1.0.0.0 -D CPACK_PACKAGE_FILE_NAME=hopvale-1.0.0-win64 \
    >"$work/out/cpack-older.log" 2>&1) || cat "$work/out/cpack-older.log"
  # The older one is not left for the next run's installer.
  mv "$older" "$work/out/older.exe" 2>/dev/null
  older=$work/out/older.exe
  (cd "$cross_dir" && cpack -G NSIS >"$work/out/cpack.log" 2>&1)  # its project.nsi again

  local local_app roaming folder menu bin status
  local_app=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
  roaming=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
  folder=$(winepath -u "$local_app\\Programs\\Hopvale" 2>/dev/null)
  menu=$(winepath -u "$roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Hopvale" 2>/dev/null)
  bin="$local_app\\Programs\\Hopvale\\bin"
  wine reg add "$settings_key\\Mash Data" /v 'Batch Size' /t REG_SZ /d 12 /f >/dev/null 2>&1

  stamp "the installer: for the brewer alone, with hopvale-calc on the PATH (version 1.0.0)"
  wine "$older" /S /CurrentUser /AddToPath >/dev/null 2>&1
  status=$?
  same=0
  [ "$status" -eq 0 ] && [ -f "$folder/bin/hopvale.exe" ] && [ -f "$folder/bin/hopvale-calc.exe" ] &&
    [ -f "$folder/Uninstall.exe" ] && [ -f "$menu/Hopvale.lnk" ] || same=1
  [ "$(entry HKCU DisplayVersion)" = "REG_SZ 1.0.0" ] || same=1
  [ -z "$(entry HKLM DisplayVersion)" ] || same=1
  [ -e "$(winepath -u 'C:\Program Files\Hopvale' 2>/dev/null)" ] && same=1
  [ "$same" -eq 0 ] || { echo "  exit status $status"; ls -R "$folder" "$menu" 2>&1 | sed 's/^/  /'; }
  check "a silent install for the brewer alone (/CurrentUser) puts the programs, the uninstaller and the Start menu entry in the brewer's folders and the Add/Remove entry under HKCU only" "$same"
  same=0
  [ "$(on_path HKCU "$bin")" = 1 ] || same=1
  check "/AddToPath puts $bin on the brewer's PATH" "$same"

  stamp "the installer: the upgrade to $version, cancelled, then confirmed"
  wine "$installer" >/dev/null 2>&1 &
  local pid=$!
  same=0
  wait_texts "Hopvale Setup" "Hopvale 1.0.0 is installed" && grep -qF "Hopvale $version" "$work/out/texts.txt" || same=1
  grep -F 'Static' "$work/out/texts.txt" | cut -f 3 | sed 's/^/  box: /'
  press "Hopvale Setup" Escape
  wait_exit "$pid"
  [ -f "$folder/bin/hopvale.exe" ] && [ "$(entry HKCU DisplayVersion)" = "REG_SZ 1.0.0" ] || same=1
  check "the upgrade's box names both versions (1.0.0 installed, $version to come); cancelled, 1.0.0 stays" "$same"
  wine "$installer" >/dev/null 2>&1 &
  pid=$!
  same=0
  wait_texts "Hopvale Setup" "Hopvale 1.0.0 is installed" && press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "Welcome to" && press "Hopvale Setup" Escape &&
    wait_texts "Hopvale Setup" "Are you sure" && press "Hopvale Setup" Return || same=1
  wait_exit "$pid"
  [ -f "$folder/bin/hopvale.exe" ] && [ -f "$folder/Uninstall.exe" ] &&
    [ "$(entry HKCU DisplayVersion)" = "REG_SZ 1.0.0" ] || same=1
  check "an upgrade confirmed in the box, then cancelled on the wizard's first page, leaves 1.0.0 installed" "$same"

  wine "$installer" >/dev/null 2>&1 &
  pid=$!
  same=0
  wait_texts "Hopvale Setup" "Hopvale 1.0.0 is installed" && press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "Welcome to" && press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "License Agreement" && press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "Only for me" || same=1
  cp "$work/out/texts.txt" "$work/out/scope-page.txt"
  press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "Choose Install Location" && press "Hopvale Setup" Return &&
    wait_texts "Hopvale Setup" "Run Hopvale" || same=1
  cp "$work/out/texts.txt" "$work/out/finish-page.txt"
  # The scope page and the finish page show every text whole.
  if grep -q $'\t0' "$work/out/scope-page.txt" "$work/out/finish-page.txt"; then
    grep -h $'\t0' "$work/out/scope-page.txt" "$work/out/finish-page.txt" | sed 's/^/  cut: /'
    same=1
  fi
  check "the wizard of the upgrade: welcome, licence, the scope and PATH page, the folder, the installation, the finish page with \"Run Hopvale\", every text whole" "$same"
  # "Run Hopvale" is ticked: Finish starts the installed program.
  press "Hopvale Setup" Return
  wait_exit "$pid"
  window=$(wait_window "^${caption}\$")
  app_pid=$(pgrep -f 'Programs.Hopvale.bin.hopvale\.exe' | head -n 1)
  same=0
  [ -n "$window" ] || same=1
  check "Finish with \"Run Hopvale\" ticked starts the installed hopvale.exe" "$same"
  [ -n "$window" ] && close_window
  for _ in $(seq 100); do pgrep -f 'Programs.Hopvale.bin.hopvale\.exe' >/dev/null || break; sleep 0.1; done
  app_pid=""
  same=0
  [ "$(entry HKCU DisplayVersion)" = "REG_SZ $version" ] && [ -f "$folder/bin/hopvale.exe" ] &&
    [ -f "$folder/Uninstall.exe" ] || same=1
  [ "$(on_path HKCU "$bin")" = 1 ] || same=1
  check "the upgrade replaced 1.0.0 with $version in the same folder, hopvale-calc on the PATH once, as before" "$same"

  stamp "the installer: Add/Remove entry, version information, notices"
  same=0
  local name
  for name in DisplayName DisplayVersion Publisher DisplayIcon InstallLocation UninstallString \
    QuietUninstallString URLInfoAbout HelpLink; do
    [[ "$(entry HKCU "$name")" == "REG_SZ "?* ]] || { echo "  $name: $(entry HKCU "$name")"; same=1; }
  done
  for name in NoModify NoRepair; do
    [ "$(entry HKCU "$name")" = "REG_DWORD 0x1" ] || { echo "  $name: $(entry HKCU "$name")"; same=1; }
  done
  local size
  size=$(entry HKCU EstimatedSize)
  [[ "$size" == "REG_DWORD 0x"* ]] && [ $(("${size#REG_DWORD }")) -gt 1000 ] || same=1
  [ "$(entry HKCU InstallLocation)" = "REG_SZ $local_app\\Programs\\Hopvale" ] || same=1
  echo "  EstimatedSize: $size; InstallLocation: $(entry HKCU InstallLocation)"
  check "the Add/Remove entry is complete: names, version, icon, folder, uninstall commands, links, NoModify and NoRepair and EstimatedSize as numbers" "$same"
  version_check "$folder/Uninstall.exe" -
  version_check "$folder/bin/hopvale.exe" hopvale
  version_check "$folder/bin/hopvale-calc.exe" hopvale-calc
  same=0
  [ -f "$folder/LICENSE.txt" ] && [ -f "$folder/third-party-notices.txt" ] &&
    [ -f "$menu/Licence.lnk" ] && [ -f "$menu/Third-party notices.lnk" ] || same=1
  check "the installer installs LICENSE.txt and the third-party notices, each linked in the Start menu" "$same"
  local component
  for component in "Qt 6.4.2" "Qt Charts 6.4.2" FreeType HarfBuzz PCRE2 libpng zlib winpthreads \
    "GCC RUNTIME LIBRARY EXCEPTION" "GNU LESSER GENERAL PUBLIC LICENSE"; do
    grep -q "$component" "$folder/third-party-notices.txt" 2>/dev/null || same=1
  done
  check "the third-party notices name Qt, Qt Charts, FreeType, HarfBuzz, PCRE2, libpng, zlib, winpthreads and GCC's runtime" "$same"
  same=0
  for component in "snapshot.debian.org/package/qt6-base/" "snapshot.debian.org/package/qt6-charts/" \
    "scripts/build-qt-mingw.sh" \
    "hopvale-$version-source.tar.xz"; do
    grep -q "$component" "$folder/third-party-notices.txt" 2>/dev/null || same=1
  done
  grep -q "hopvale.invalid" "$folder/third-party-notices.txt" && same=1
  check "the third-party notices tell where the source of Hopvale (hopvale-$version-source.tar.xz) and Qt is, with no placeholder address" "$same"
  start_program "$folder/bin/hopvale.exe"
  shows_then_closes "the installed program shows its window with the stored inputs" MaskEditBatchSize 12

  stamp "the installer: a downgrade refused"
  wine "$older" /S >/dev/null 2>"$work/out/refused.txt"
  status=$?
  same=0
  [ "$status" -eq 2 ] && [ "$(entry HKCU DisplayVersion)" = "REG_SZ $version" ] &&
    [ -f "$folder/bin/hopvale.exe" ] || same=1
  grep -F "Hopvale $version is installed" "$work/out/refused.txt" | grep -qF "Hopvale 1.0.0" || same=1
  echo "  silent: exit status $status, installed: $(entry HKCU DisplayVersion); said: $(tr -d '\r' <"$work/out/refused.txt" | grep installer)"
  check "a silent install of 1.0.0 over $version is refused (exit status 2) with a message naming both versions, $version stays" "$same"
  wine "$older" >/dev/null 2>&1 &
  pid=$!
  same=0
  wait_texts "Hopvale Setup" "Hopvale $version is installed" && grep -qF "Hopvale 1.0.0" "$work/out/texts.txt" || same=1
  grep -F 'Static' "$work/out/texts.txt" | cut -f 3 | sed 's/^/  box: /'
  # No is the box's default button.
  press "Hopvale Setup" Return
  wait_exit "$pid"
  status=$?
  [ "$status" -eq 2 ] && [ "$(entry HKCU DisplayVersion)" = "REG_SZ $version" ] || same=1
  check "the downgrade's box names both versions ($version installed, 1.0.0 offered) and refuses by default" "$same"

  stamp "the uninstaller"
  # Its first page: what stays and the whole command that removes it, every text whole.
  wine "$folder/Uninstall.exe" >/dev/null 2>&1 &
  pid=$!
  same=0
  wait_texts "Hopvale Uninstall" 'reg delete HKCU\Software\Vantrel\Hopvale /f' || same=1
  grep -F 'HKEY_CURRENT_USER\Software\Vantrel\Hopvale' "$work/out/texts.txt" >/dev/null || same=1
  if grep -q $'\t0' "$work/out/texts.txt"; then
    grep $'\t0' "$work/out/texts.txt" | sed 's/^/  cut: /'
    same=1
  fi
  grep -F 'reg delete' "$work/out/texts.txt" | cut -f 3 | sed 's/^/  page: /'
  check "the uninstaller's first page tells that the settings stay and shows the whole command that removes them" "$same"
  press "Hopvale Uninstall" Escape
  wait_exit "$pid"
  # The log says it again (the script CPack wrote).
  local script=$cross_dir/_CPack_Packages/win64/NSIS/project.nsi
  same=0
  grep -F "DetailPrint 'Your inputs stay in the registry under HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale.'" "$script" >/dev/null &&
    grep -F "DetailPrint 'reg delete HKCU\\Software\\Vantrel\\Hopvale /f'" "$script" >/dev/null || same=1
  check "the uninstaller's log tells that the settings stay and how to remove them" "$same"
  for _ in $(seq 30); do [ -f "$folder/Uninstall.exe" ] && break; sleep 0.1; done
  wine "$folder/Uninstall.exe" /S >/dev/null 2>&1
  same=0
  wait_gone "$folder" "$menu" || same=1
  for _ in $(seq 50); do [ -z "$(entry HKCU DisplayVersion)" ] && break; sleep 0.1; done
  [ -z "$(entry HKCU DisplayVersion)" ] && [ "$(on_path HKCU "$bin")" = 0 ] || same=1
  [ "$same" -eq 0 ] || ls -R "$folder" "$menu" 2>&1 | sed 's/^/  left: /'
  check "the brewer's uninstall removes the programs, the folder, the Start menu folder, the Add/Remove entry and the PATH entry" "$same"
  same=0
  [ "$(stored 'Batch Size')" = "REG_SZ 12" ] || same=1
  check "uninstalling leaves the brewer's settings in the registry" "$same"

  stamp "the installer: for all users, into a folder of the brewer's (/D=)"
  local brew_dir='C:\Brew\Hopvale' brew all_menu program_files
  brew=$(winepath -u "$brew_dir" 2>/dev/null)
  all_menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Hopvale' 2>/dev/null)
  program_files=$(winepath -u 'C:\Program Files\Hopvale' 2>/dev/null)
  wine "$installer" /S /AllUsers "/D=$brew_dir" >/dev/null 2>&1
  status=$?
  same=0
  [ "$status" -eq 0 ] && [ -f "$brew/bin/hopvale.exe" ] && [ -f "$brew/Uninstall.exe" ] &&
    [ -f "$all_menu/Hopvale.lnk" ] || same=1
  [ -e "$program_files" ] && { echo "  left in Program Files:"; ls -R "$program_files" | sed 's/^/  /'; same=1; }
  [ "$(entry HKLM InstallLocation)" = "REG_SZ $brew_dir" ] && [ -z "$(entry HKCU DisplayVersion)" ] || same=1
  echo "  exit status $status; HKLM InstallLocation: $(entry HKLM InstallLocation)"
  check "a silent install for all users (/AllUsers) into /D=$brew_dir puts everything there, nothing in Program Files, the entry under HKLM" "$same"
  start_program "$brew/bin/hopvale.exe"
  shows_then_closes "the program installed for all users shows its window with the stored inputs" MaskEditBatchSize 12
  wine "$brew/Uninstall.exe" /S >/dev/null 2>&1
  same=0
  wait_gone "$brew" "$all_menu" || same=1
  for _ in $(seq 50); do [ -z "$(entry HKLM DisplayVersion)" ] && break; sleep 0.1; done
  [ -z "$(entry HKLM DisplayVersion)" ] || same=1
  wine reg query 'HKLM\Software\Hopvale' >/dev/null 2>&1 && same=1
  [ "$(stored 'Batch Size')" = "REG_SZ 12" ] || same=1
  [ "$same" -eq 0 ] || ls -R "$brew" "$all_menu" 2>&1 | sed 's/^/  left: /'
  check "the all-users uninstall removes the folder, the Start menu folder and the HKLM entry, and leaves the settings" "$same"
}

# The notices against what the programs link, and the source archive the offer names.
notices_checks() {
  stamp "the third-party notices against what is linked; the source archive"
  local same=0 notices=$repo/packaging/windows/third-party-notices.txt
  /usr/bin/python3 "$repo/scripts/check-windows-notices.py" "$repo/packaging/windows/linked-notices.tsv" \
    "$notices" "$cross_dir/ui/hopvale.exe" "$cross_dir/cli/hopvale-calc.exe" >"$work/out/notices.txt" 2>&1 || same=1
  sed 's/^/  /' "$work/out/notices.txt"
  grep -q "Unicode data  *in the notices" "$work/out/notices.txt" &&
    grep -q "BLAKE2  *in the notices" "$work/out/notices.txt" || same=1
  check "the third-party notices cover every archive and bundled part linked into hopvale.exe and hopvale-calc.exe (Unicode data and BLAKE2 among them)" "$same"
  local archive=$cross_dir/hopvale-$version-source.tar.xz
  same=0
  [ -f "$archive" ] && cmp -s <(xz -dc "$archive") <(git -C "$repo" archive --format=tar --prefix="hopvale-$version/" HEAD) || same=1
  grep -qF "hopvale-$version-source.tar.xz" "$notices" || same=1
  echo "  $(basename "$archive"): $(stat -c %s "$archive" 2>/dev/null || echo no) bytes"
  check "the build makes $(basename "$archive") beside the installer, the last commit's source, and the notices' offer names it" "$same"
}
