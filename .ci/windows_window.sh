# The window under Wine, sourced by .ci/windows.sh once hopvale.exe is built: the whole program
# on an X server with a window manager (typing, closing, the session's end, the stored values
# and the box before the window); the installer's checks are in .ci/windows_installer.sh. Uses
# windows.sh's check, stamp, $work, $cross_dir and $native_calc; needs DISPLAY with a window
# manager on it.

caption="Maltwick$(printf '%62s' '')rev 1.1"
settings_key='HKCU\Software\Vantrel\Hopvale'

# Centres of the fields in the window's client area, from the designed layout.
declare -A field_at=(
  [MaskEditBatchSize]="120 51" [MaskEditGrainBill]="121 83"
  [EditAfterKeg]="420 71" [EditAfterFermenter]="420 103" [EditAfterBoiler]="420 177"
  [EditShrinkage]="337 206" [EditAfterShrinkage]="420 206" [EditEvaporation]="337 238"
  [EditAfterEvaporation]="421 236" [EditIntoBoiler]="121 209" [EditAfterTun]="420 302"
  [EditGrainLoss]="336 334" [EditAfterGrainLoss]="420 334" [EditTotalWater]="120 343"
  [EditMashWater]="120 279" [EditSpargeWater]="120 311" [EditStrikeTemp]="407 397"
)

# wait_window NAME_PATTERN: prints the id of the first visible window so named, within 60 s.
wait_window() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

# wait_box: prints the id of the error box ("Hopvale", like the owner window, which is one
# transparent pixel where the window manager sees it at all), within 60 s.
wait_box() {
  local id size
  for _ in $(seq 600); do
    for id in $(xdotool search --onlyvisible --name '^Hopvale$' 2>/dev/null); do
      size=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p')
      [ -n "$size" ] && [ "${size%%x*}" -gt 10 ] && { echo "$id"; return; }
    done
    sleep 0.1
  done
}

# start_program EXE [ARGUMENTS...]: starts it under Wine and sets app_pid and window (empty
# when no main window came); started_ms is the time from the start to the window.
start_program() {
  local begin
  begin=$(date +%s%N)
  wine "$@" >"$work/out/program.log" 2>&1 &
  app_pid=$!
  window=$(wait_window "^${caption}\$")
  started_ms=$((($(date +%s%N) - begin) / 1000000))
}

# peak_mib: the running program's peak resident memory in MiB (the largest of the processes
# whose command line names hopvale.exe: Wine's launcher and the program itself).
peak_mib() {
  local pid kb peak=0
  for pid in $(pgrep -f 'hopvale\.exe'); do
    kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null)
    [ "${kb:-0}" -gt "$peak" ] && peak=$kb
  done
  echo $((peak / 1024))
}

# ends_with_zero WHAT: the program ended within 30 s with exit status 0.
ends_with_zero() {
  local status=0
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "the program did not end after $1"
    kill -KILL "$app_pid"
    status=1
  fi
  wait "$app_pid" || status=$?
  app_pid=""
  return "$status"
}

# xclip stays behind as the clipboard's owner until another program takes it: never with the
# caller's output, which would then never end.
clear_clipboard() {
  printf '' | xclip -selection clipboard >/dev/null 2>&1
}
read_clipboard() {
  timeout 5 xclip -o -selection clipboard 2>/dev/null
}

# field_text NAME: the field's text, copied with Ctrl+A Ctrl+C into the clipboard that Wine
# shares with the X server.
field_text() {
  local xy
  read -r -a xy <<<"${field_at[$1]}"
  clear_clipboard
  xdotool mousemove --window "$window" "${xy[0]}" "${xy[1]}" click 1 key ctrl+a ctrl+c
  sleep 0.3
  read_clipboard
}

# box_text BOX: the box's caption and text into $work/out/box.txt, and shown. A Windows message
# box copies them with Ctrl+C; kept as the brewer reads them, without the invisible isolation
# around the quoted text.
box_text() {
  clear_clipboard
  xdotool windowactivate --sync "$1" key ctrl+c
  sleep 0.3
  read_clipboard | tr -d '\r' | sed 's/\xe2\x81\xa8//g; s/\xe2\x81\xa9//g' >"$work/out/box.txt"
  sed 's/^/  box: /' "$work/out/box.txt"
}

# type_at_end NAME TEXT
type_at_end() {
  local xy
  read -r -a xy <<<"${field_at[$1]}"
  xdotool mousemove --window "$window" "${xy[0]}" "${xy[1]}" click 1 key End type "$2"
  sleep 0.3
}

close_window() {
  xdotool windowactivate --sync "$window" key alt+F4
}

# shows_then_closes WHAT NAME TEXT: checks that the window came and shows TEXT in the field
# NAME, then closes it; the program is to end with status 0.
shows_then_closes() {
  local same=0
  [ -n "$window" ] && [ "$(field_text "$2")" = "$3" ] || same=1
  check "$1" "$same"
  [ -n "$window" ] && close_window
  ends_with_zero "closing the window"
}

# stored NAME: the value's type and data under Mash Data, as reg query shows them.
stored() {
  wine reg query "$settings_key\\Mash Data" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}

# grain_bill_stored WHEN TEXT: reg query shows the string TEXT as "Grain Bill".
grain_bill_stored() {
  local got
  got=$(stored 'Grain Bill')
  echo "Mash Data\\Grain Bill after $1: $got"
  check "$1: reg query shows \"Grain Bill\" = \"$2\" (REG_SZ)" "$([ "$got" = "REG_SZ $2" ] && echo 0 || echo 1)"
}

window_checks() {
  stamp "the window under Wine: hopvale.exe on X with a window manager"
  local exe=$cross_dir/ui/hopvale.exe same
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true

  start_program "$exe"
  echo "window after ${started_ms} ms (first start of a program in this prefix)"
  check "hopvale.exe shows one window with the exact caption" "$([ -n "$window" ] && echo 0 || echo 1)"
  [ -n "$window" ] || { cat "$work/out/program.log"; return; }
  # Windows' view: the one visible window without an owner is the owner window "Hopvale"
  # (the taskbar entry), and it owns the main window, which so has no entry of its own.
  wine "$cross_dir/tests/windows/hopvale-window-owners.exe" 2>/dev/null | tr -d '\r' \
    >"$work/out/owners.txt"
  sed 's/^/  window: /' "$work/out/owners.txt"
  same=0
  [ "$(awk -F'\t' '$1 == 1 && $3 == ""' "$work/out/owners.txt")" = "$(printf '1\tHopvale\t')" ] || same=1
  check "the only visible window without an owner is titled Hopvale" "$same"
  same=0
  [ "$(awk -F'\t' -v c="$caption" '$2 == c { print $3 }' "$work/out/owners.txt")" = "Hopvale" ] || same=1
  check "the main window's owner is the window Hopvale" "$same"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  type_at_end MaskEditGrainBill 5
  "$native_calc" --grain-bill=22.05 --tsv >"$work/out/linux.results"
  : >"$work/out/wine.results"
  local name
  for name in $(cut -f1 "$work/out/linux.results"); do
    printf '%s\t%s\n' "$name" "$(field_text "$name")" >>"$work/out/wine.results"
  done
  same=0
  diff "$work/out/linux.results" "$work/out/wine.results" || same=1
  check "typing 5 after the grain bill shows the Linux build's fifteen texts" "$same"
  close_window
  ends_with_zero "closing the window"
  check "closing the window ends hopvale.exe with status 0" $?
  grain_bill_stored "the close" 22.05

  # A second start in a warm prefix: the figure a brewer sees.
  start_program "$exe"
  echo "window after ${started_ms} ms (a later start), peak $(peak_mib) MiB"
  shows_then_closes "the next start shows the stored grain bill" MaskEditGrainBill 22.05

  wine reg add "$settings_key\\Mash Data" /v 'Grain Bill' /t REG_DWORD /d 22 /f >/dev/null 2>&1
  start_program "$exe"
  shows_then_closes "a REG_DWORD grain bill leaves the initial text 22.0" MaskEditGrainBill 22.0
  same=1
  [ "$(stored 'Grain Bill')" = "REG_DWORD 0x16" ] && same=0
  check "the close over a REG_DWORD value leaves it as it was stored" "$same"
  wine reg delete "$settings_key\\Mash Data" /v 'Grain Bill' /f >/dev/null 2>&1

  wine reg add "$settings_key\\Mash Data" /v 'Batch Size' /t REG_SZ /d abc /f >/dev/null 2>&1
  wine "$exe" >"$work/out/program.log" 2>&1 &
  app_pid=$!
  local box
  box=$(wait_box)
  same=1
  if [ -n "$box" ]; then
    # Before the window: no main window is on screen while the box is.
    if [ -z "$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null)" ]; then
      box_text "$box"
      grep -qx "'abc' is not a valid floating point value." "$work/out/box.txt" && same=0
    fi
    xdotool windowactivate --sync "$box" key Return
  fi
  check "a stored Batch Size abc shows the error box before the window" "$same"
  window=$(wait_window "^${caption}\$")
  shows_then_closes "then the window shows abc in the batch size" MaskEditBatchSize abc
}

# hopvale.exe --units=metric: the metric texts of the Linux build, the choice kept in the
# registry and at the next start, and --units=us back to the US window.
units_checks() {
  stamp "metric units under Wine"
  local exe=$cross_dir/ui/hopvale.exe same name
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
  start_program "$exe" --units=metric
  check "hopvale.exe --units=metric shows its window" "$([ -n "$window" ] && echo 0 || echo 1)"
  [ -n "$window" ] || { cat "$work/out/program.log"; return; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  "$native_calc" --units=metric --tsv >"$work/out/linux-metric.results"
  : >"$work/out/wine-metric.results"
  for name in $(cut -f1 "$work/out/linux-metric.results"); do
    printf '%s\t%s\n' "$name" "$(field_text "$name")" >>"$work/out/wine-metric.results"
  done
  same=0
  diff "$work/out/linux-metric.results" "$work/out/wine-metric.results" || same=1
  [ "$(field_text MaskEditBatchSize)" = "37.85" ] || same=1
  check "--units=metric shows 37.85 L and the Linux build's fifteen metric texts" "$same"
  close_window
  ends_with_zero "closing the window"
  same=0
  wine reg query "$settings_key\\Units" /v System 2>/dev/null | tr -d '\r' |
    grep -q 'System *REG_SZ *metric$' || same=1
  check "the metric choice is kept in the registry (Units\\System = metric)" "$same"

  start_program "$exe"
  shows_then_closes "the next start shows metric units again" MaskEditBatchSize 37.85
  start_program "$exe" --units=us
  shows_then_closes "--units=us brings back the US texts" MaskEditBatchSize 10.0
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
}

# A value larger than a field (64 KiB) is never read: the start costs what a start with the
# default store does, the brewer is told in a box before the window, the field keeps its
# default, and the close leaves the value in the registry as it was until the field is edited.
large_value_checks() {
  stamp "values larger than a field under Wine"
  local exe=$cross_dir/ui/hopvale.exe mb box same begin
  # Every other input valid, so that the box about the value is the only one.
  wine reg add "$settings_key\\Mash Data" /v 'Batch Size' /t REG_SZ /d 10.0 /f >/dev/null 2>&1
  for mb in 1 50; do
    {
      printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"Grain Bill"="'
      head -c $((mb * 1024 * 1024)) /dev/zero | tr '\0' 7
      printf '"\n'
    } >"$work/out/large.reg"
    (cd "$work/out" && wine reg import large.reg) >/dev/null 2>&1 || echo "reg import failed"
    begin=$(date +%s%N)
    wine "$exe" >"$work/out/program.log" 2>&1 &
    app_pid=$!
    box=$(wait_box)
    started_ms=$((($(date +%s%N) - begin) / 1000000))
    echo "a ${mb} MB Grain Bill: box after ${started_ms} ms, peak $(peak_mib) MiB"
    same=1
    if [ -n "$box" ]; then
      box_text "$box"
      grep -q "The value 'Grain Bill' in 'HKEY_CURRENT_USER.Software.Vantrel.Hopvale.Mash Data' is larger than 64 KiB" \
        "$work/out/box.txt" && same=0
      xdotool windowactivate --sync "$box" key Return
    fi
    check "a ${mb} MB Grain Bill is told in a box at the start" "$same"
    window=$(wait_window "^${caption}\$")
    shows_then_closes "a ${mb} MB Grain Bill leaves the field at its default" MaskEditGrainBill 22.0
    same=1
    case "$(stored 'Grain Bill' | head -c 20)" in "REG_SZ 7777"*) same=0 ;; esac
    check "the close after the box about a ${mb} MB value leaves the value as it was stored" "$same"
  done
  # The next checks start without the large value.
  wine reg delete "$settings_key\\Mash Data" /v 'Grain Bill' /f >/dev/null 2>&1
}

# Last: Wine ends its desktop and clipboard services with the session.
session_end_checks() {
  stamp "the session's end under Wine"
  wine reg add "$settings_key\\Mash Data" /v 'Batch Size' /t REG_SZ /d 12 /f >/dev/null 2>&1
  wine reg add "$settings_key\\Mash Data" /v 'Grain Bill' /t REG_SZ /d 22.0 /f >/dev/null 2>&1
  start_program "$cross_dir/ui/hopvale.exe"
  [ -n "$window" ] && type_at_end MaskEditGrainBill 7
  wineboot --end-session >/dev/null 2>&1
  ends_with_zero "the session's end"
  check "the session's end ends hopvale.exe with status 0" $?
  grain_bill_stored "the session's end" 22.07
}

# hopvale.exe --help and --version typed at a console's prompt: a window program gets no
# standard handles there, so the text shows only if the program reaches the console itself.
# hopvale-console-run starts it so, on a console of its own, and prints what it left there: the
# same text as the program writes into a file.
console_checks() {
  stamp "hopvale.exe --help and --version on the console it is started from"
  local runner=$cross_dir/tests/windows/hopvale-console-run.exe exe option status same
  exe=$(winepath -w "$cross_dir/ui/hopvale.exe" 2>/dev/null)
  for option in --help --version; do
    wine "$cross_dir/ui/hopvale.exe" "$option" >"$work/out/redirected.txt" 2>&1
    timeout 120 wine "$runner" "$exe" "$option" >"$work/out/console.txt" 2>"$work/out/console.err"
    status=$?
    sed -i 's/\r$//' "$work/out/redirected.txt" "$work/out/console.txt"
    # The console ends in blank rows down to its cursor.
    sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/out/console.txt"
    same=0
    [ "$status" -eq 0 ] && [ -s "$work/out/redirected.txt" ] &&
      cmp -s "$work/out/redirected.txt" "$work/out/console.txt" || same=1
    if [ "$same" -ne 0 ]; then
      echo "  exit status $status; $(cat "$work/out/console.err"); the console showed:"
      sed 's/^/  | /' "$work/out/console.txt" | head -n 10
    fi
    check "hopvale.exe $option run from a console shows its whole text there, exit status 0" "$same"
  done
}

# The Mash Schedule and Water Chemistry windows beside hopvale.exe, found on screenshots and read
# by copying (tests/ui/companion_cells.sh), in two starts: each opens from its shortcut and from
# the context menu; a fault on step 2 (in the mash gypsum) empties only what it prevents; one
# keystroke in the Grain Bill reaches both; the close stores both and the next start
# (--mash-schedule --water-chemistry) shows them. hopvale-calc (native) gives the texts.
companion_checks() {
  stamp "the Mash Schedule and Water Chemistry windows under Wine"
  # shellcheck source=tests/ui/companion_cells.sh
  source "$repo/tests/ui/companion_cells.sh"
  local exe=$cross_dir/ui/hopvale.exe same mash chemistry title keys
  expected_texts "$native_calc" "$work/out"
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true

  # In the classic style the main window has, asked for by name: the checks find fields as boxes
  # on screenshots, and the desktop style Wine gives the companions draws table headers as white
  # as their cells. The companions' own style is tested by the window tests under Wine.
  start_program "$exe" -style windows
  [ -n "$window" ] || { check "hopvale.exe shows its window for the companions" 1; return; }
  # open_by TITLE KEYS...: the keys typed in the main window show the window TITLE.
  open_by() {
    local title=$1 key
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    sleep 0.3
    for key in "$@"; do
      xdotool key --clearmodifiers "$key"
      sleep 0.3
    done
    show_companion "$title"
  }
  # close_companion TITLE: Alt+F4 hides the window TITLE.
  close_companion() {
    raise_companion
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
      sleep 0.1
    done
    return 1
  }
  # texts_are WHAT EXPECTED...: the last texts read (in got) are the expected ones.
  texts_are() {
    local what=$1
    shift
    [ "${got[*]}" = "$*" ] && return 0
    echo "  $what: read '${got[*]}', wanted '$*'"
    return 1
  }
  calcium() {
    scroll_companion 5
    got=("$(cell_text 3 1 1)" "$(cell_text 3 1 2)")
  }

  for title in "Mash Schedule" "Water Chemistry"; do
    keys=(ctrl+shift+m) && [ "$title" = "Water Chemistry" ] && keys=(ctrl+shift+h)
    same=0
    open_by "$title" "${keys[@]}" && close_companion "$title" || same=1
    keys=(shift+F10 s) && [ "$title" = "Water Chemistry" ] && keys=(shift+F10 c)
    open_by "$title" "${keys[@]}" || same=1
    check "the $title window opens from its shortcut and from the context menu" "$same"
    [ "$title" = "Mash Schedule" ] && mash=$companion || chemistry=$companion
  done

  # A step's row of fields, as tests/ui/program_companions_test.sh counts them: name, target, rest,
  # a decoction's boil and grain share, then its results (strike temp 6th, water added 7th); the
  # steps counted from the table's end (-1 the last).
  local step=9+ strike=6 added=7
  companion=$mash
  raise_companion
  xdotool key --clearmodifiers alt+n ctrl+a 2
  type_cell $step -1 2 abc
  got=("$(cell_text $step -2 $strike)" "$(cell_text $step -1 $added)")
  texts_are "step 2 abc" "$(expected mash step.1.strike-temp)" ""
  check "a step 2 target abc leaves step 1's strike temp shown and step 2's water added empty" $?
  type_cell $step -1 2 168
  got=("$(cell_text $step -1 $added)")
  texts_are "step 2 at 168" "$(expected mash step.2.added-water)"
  check "then step 2 at 168 shows its water added" $?

  companion=$chemistry
  raise_companion
  type_cell 2 2 1 x
  type_cell 2 2 2 5
  calcium
  texts_are "mash gypsum x" "" "$(expected water sparge.calcium)"
  check "a mash gypsum x leaves the sparge water's calcium shown and the mash water's empty" $?
  scroll_companion 4
  type_cell 2 2 1 5
  calcium
  texts_are "5 g of gypsum in each" "$(expected water mash.calcium)" "$(expected water sparge.calcium)"
  check "then 5 g of mash gypsum shows the mash water's calcium" $?

  # One keystroke: the Grain Bill 22.0 becomes 2.0. Windows keeps a window above the one that
  # owns it, so the companions move below the main window's Grain Bill for the click, and back.
  local main_y
  main_y=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: [0-9]*,\([0-9]*\).*/\1/p')
  xdotool windowmove "$mash" 0 $((main_y + 150)) windowmove "$chemistry" 0 $((main_y + 150))
  sleep 0.5
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  read -r -a xy <<<"${field_at[MaskEditGrainBill]}"
  xdotool mousemove --window "$window" "${xy[0]}" "${xy[1]}" click 1 key Home Delete
  sleep 0.3
  xdotool windowmove "$mash" 0 0 windowmove "$chemistry" 0 0
  sleep 0.5
  raise_companion
  calcium
  texts_are "Grain Bill 2.0" "$(expected water-2 mash.calcium)" "$(expected water-2 sparge.calcium)"
  check "a keystroke in the Grain Bill reaches the chemistry (the mash and sparge water's calcium)" $?
  companion=$mash
  raise_companion
  got=("$(cell_text $step -2 $strike)" "$(cell_text $step -1 $added)")
  texts_are "Grain Bill 2.0" "$(expected mash-2 step.1.strike-temp)" "$(expected mash-2 step.2.added-water)"
  check "a keystroke in the Grain Bill reaches the schedule (the strike temp, step 2's water added)" $?

  close_window
  ends_with_zero "closing the main window"
  check "closing the main window beside both ends hopvale.exe with status 0" $?
  same=0
  for row in "Mash Schedule	Steps	2" "Mash Schedule	Step 2 Target	168" \
    "Water Chemistry	mash-gypsum	5" "Water Chemistry	sparge-gypsum	5"; do
    IFS=$'\t' read -r key name text <<<"$row"
    wine reg query "$settings_key\\$key" /v "$name" 2>/dev/null | tr -d '\r' |
      grep -q "^ *$name *REG_SZ *$text\$" || { echo "  not stored: $key\\$name = $text"; same=1; }
  done
  check "the close stores the schedule and the chemistry (reg query)" "$same"

  start_program "$exe" -style windows --mash-schedule --water-chemistry
  same=0
  show_companion "Mash Schedule" || same=1
  companion_rows
  # Two rows of steps at least; the last one's 168 says there is no third.
  [ -n "$(cell_point $step -2 1)" ] || same=1
  got=("$(cell_text $step -1 2)" "$(cell_text $step -1 $added)")
  texts_are "the next start" 168 "$(expected mash-2 step.2.added-water)" || same=1
  check "--mash-schedule at the next start shows the two stored steps" "$same"
  same=0
  show_companion "Water Chemistry" || same=1
  calcium
  texts_are "the next start" "$(expected water-2 mash.calcium)" "$(expected water-2 sparge.calcium)" || same=1
  check "--water-chemistry at the next start shows the stored gypsum" "$same"
  [ -n "$window" ] && close_window
  ends_with_zero "closing the window"
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
}

# Where the Mash Schedule and Water Chemistry windows open beside hopvale.exe at 96 and 144 dpi
# (the desktop's LogPixels): opened by the shortcut and from the menu, each lies wholly on the
# screen and off the main window; both come back open, where they were, at the next start; and
# so do both opened from the command line.
companion_place_checks() {
  stamp "where the companion windows open under Wine, at 96 and 144 dpi"
  local exe=$cross_dir/ui/hopvale.exe dpi same screen_w screen_h main_at mash_at chemistry_at
  local first_mash first_chemistry
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  # area ID: "left top right bottom" of the window's client area (right and bottom exclusive).
  # Not the frame: openbox frames Wine's windows outside the rectangle Windows knows (its title
  # bar above it), by a few pixels that a Windows frame does not take.
  area() {
    local info left top width height
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    left=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    width=$(awk '/Width:/ { print $NF }' <<<"$info")
    height=$(awk '/Height:/ { print $NF }' <<<"$info")
    echo "$left $top $((left + width)) $((top + height))"
  }
  # placed WHAT RECT: wholly on the screen (and off the main window, when OTHER is given).
  placed() {
    local l t r b ol ot or ob
    read -r l t r b <<<"$2"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$screen_w" ] && [ "$b" -le "$screen_h" ] ||
      { echo "  $1 ($2) is not wholly on the ${screen_w}x${screen_h} screen"; return 1; }
    [ -z "${3:-}" ] && return 0
    read -r ol ot or ob <<<"$3"
    # Beside it to the pixel, give or take the one that rounding at 1.5 device pixels to the
    # pixel can add.
    [ "$r" -le $((ol + 1)) ] || [ "$or" -le $((l + 1)) ] || [ "$b" -le $((ot + 1)) ] ||
      [ "$ob" -le $((t + 1)) ] ||
      { echo "  $1 ($2) covers the main window ($3)"; return 1; }
  }
  # settled: the three windows' outer rectangles, once shown and framed; 1 when one is missing.
  settled() {
    local mash chemistry
    sleep 2
    mash=$(wait_window '^Mash Schedule$')
    chemistry=$(wait_window '^Water Chemistry$')
    [ -n "$window" ] && [ -n "$mash" ] && [ -n "$chemistry" ] || return 1
    main_at=$(area "$window") && mash_at=$(area "$mash") && chemistry_at=$(area "$chemistry")
  }
  beside() {
    local same=0
    placed "the main window" "$main_at" || same=1
    placed "the Mash Schedule" "$mash_at" "$main_at" || same=1
    placed "the Water Chemistry" "$chemistry_at" "$main_at" || same=1
    echo "  main $main_at, Mash Schedule $mash_at, Water Chemistry $chemistry_at"
    return "$same"
  }

  for dpi in 96 144; do
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    start_program "$exe"
    same=0
    if [ -n "$window" ]; then
      xdotool windowactivate --sync "$window" >/dev/null 2>&1
      sleep 0.3
      xdotool key --clearmodifiers ctrl+shift+m
      wait_window '^Mash Schedule$' >/dev/null
      xdotool windowactivate --sync "$window" >/dev/null 2>&1
      sleep 0.3
      xdotool key --clearmodifiers shift+F10
      sleep 0.3
      xdotool key --clearmodifiers c
      settled && beside || same=1
      first_mash=$mash_at first_chemistry=$chemistry_at
      close_window
    else
      same=1
    fi
    ends_with_zero "closing the window"
    check "at $dpi dpi the companions opened by the shortcut and the menu lie on the screen, off the main window" "$same"

    start_program "$exe"
    same=0
    settled || same=1
    [ "$same" -eq 0 ] && [ "$mash_at" = "$first_mash" ] && [ "$chemistry_at" = "$first_chemistry" ] ||
      { echo "  came back at $mash_at and $chemistry_at, not $first_mash and $first_chemistry"; same=1; }
    [ -n "$window" ] && close_window
    ends_with_zero "closing the window"
    check "at $dpi dpi both companions open again at the next start, where they were" "$same"

    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    start_program "$exe" -style windows --mash-schedule --water-chemistry
    same=0
    settled && beside || same=1
    [ -n "$window" ] && close_window
    ends_with_zero "closing the window"
    check "at $dpi dpi --mash-schedule --water-chemistry opens both on the screen, off the main window" "$same"
  done
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
}
