#!/usr/bin/env bash
# The Mash Schedule and Water Chemistry windows of the built program under a private X server and
# openbox, read as a brewer reads them (each result clicked into, selected and copied): each opens
# from its shortcut and from the context menu; a fault on one step (one field) empties only what
# it prevents; a keystroke in the main window's Grain Bill reaches both; both are stored at the
# close and back at the next start (--mash-schedule --water-chemistry). The expected texts are
# hopvale-calc's for the same inputs. Skips (77) only where Xvfb is not installed.
# Usage: program_companions_test.sh HOPVALE CLOSE_WINDOW STORE_VALUES HOPVALE_CALC
set -uo pipefail
program=$1
close_window=$2
store_values=$3
calc=$4
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
# shellcheck source=tests/ui/companion_cells.sh
source "$(dirname "$0")/companion_cells.sh"
for tool in xclip import; do command -v "$tool" >/dev/null || fail "$tool is missing"; done
start_window_manager

# Rows of the windows' grids, by their number of fields: a step (name, target, rest, a
# decoction's boil and grain share, then its results: strike temp 6th, water added 7th), an
# addition (mash, sparge; gypsum the second), a profile (mash, sparge, kettle; calcium the first).
# The steps are counted from the table's end (-1 the last).
step=9+
strike=6
added=7
addition=2
profile=3

focus_main() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" ||
    fail "could not focus the main window"
  sleep 0.2
}

# expect WHAT GOT WANTED
expect() {
  [ "$2" = "$3" ] || fail "$1: '$2', wanted '$3'"
}

# opens_by WHAT TITLE KEYS...: the keys in the main window show the closed window TITLE.
opens_by() {
  local what=$1 title=$2
  shift 2
  focus_main
  local key
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.3
  done
  show_companion "$title" || fail "$what does not show the $title window"
}

close_companion() {
  "$close_window" "$companion" || fail "could not close the $1 window"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the $1 window stayed after its close"
}

# profiles_in_view: from the page's end, scrolled back a wheel step at a time until the profiles'
# twelve rows (the last of those with 3 fields) are all in view; prints the number of their first
# (calcium) among the rows with 3 fields.
profiles_in_view() {
  local rows
  for _ in $(seq 15); do
    companion_rows || return 1
    rows=$(awk -v fields=$profile '(NF - 1) / 2 == fields { n++ } END { print n + 0 }' \
      "$work/rows.txt")
    [ "$rows" -ge 12 ] && { echo $((rows - 11)); return 0; }
    xdotool click 4
    sleep 0.2
  done
  return 1
}

# calcium MASH SPARGE: the profiles' calcium in the mash and the sparge water, near the page's end.
calcium() {
  scroll_companion 5
  local first
  first=$(profiles_in_view) || fail "$3: the profiles are not in view: $(cat "$work/rows.txt")"
  expect "$3: the mash water's calcium" "$(cell_text $profile "$first" 1)" "$1"
  expect "$3: the sparge water's calcium" "$(cell_text $profile "$first" 2)" "$2"
}

expected_texts "$calc" "$work"

launch
main_window "start"
opens_by "Ctrl+Shift+M" "Mash Schedule" ctrl+shift+m
close_companion "Mash Schedule"
opens_by "the menu's Mash Schedule entry" "Mash Schedule" shift+F10 s
mash=$companion
opens_by "the menu's Water Chemistry entry" "Water Chemistry" shift+F10 c
close_companion "Water Chemistry"
opens_by "Ctrl+Shift+H" "Water Chemistry" ctrl+shift+h
chemistry=$companion
echo "ok: each window opens from its shortcut and from the context menu"

companion=$mash
raise_companion
xdotool key --clearmodifiers alt+n ctrl+a 2
# The steps are found on the window's screenshot as it opens: in view, never scrolled to.
type_cell $step -1 2 abc || fail "no second step"
expect "a step 2 target abc: step 1's strike temp" "$(cell_text $step -2 $strike)" \
  "$(expected mash step.1.strike-temp)"
expect "a step 2 target abc: its water added" "$(cell_text $step -1 $added)" ""
type_cell $step -1 2 168
expect "step 2 at 168: its water added" "$(cell_text $step -1 $added)" \
  "$(expected mash step.2.added-water)"
echo "ok: a fault on step 2 leaves step 1 shown and empties what it prevents"

companion=$chemistry
raise_companion
type_cell $addition 2 1 x || fail "no gypsum fields"
type_cell $addition 2 2 5
calcium "" "$(expected water sparge.calcium)" "mash gypsum x"
scroll_companion 4
type_cell $addition 2 1 5
calcium "$(expected water mash.calcium)" \
  "$(expected water sparge.calcium)" "5 g of gypsum in each"
echo "ok: a fault in the mash gypsum leaves the sparge water shown and empties the mash water"

# One keystroke in the main window: the Grain Bill 22.0 becomes 2.0.
focus_main
xdotool mousemove --window "$window" 121 83 click 1 key --clearmodifiers Home Delete
sleep 0.3
companion=$chemistry
raise_companion
calcium "$(expected water-2 mash.calcium)" \
  "$(expected water-2 sparge.calcium)" "Grain Bill 2.0"
companion=$mash
raise_companion
expect "Grain Bill 2.0: step 1's strike temp" "$(cell_text $step -2 $strike)" \
  "$(expected mash-2 step.1.strike-temp)"
expect "Grain Bill 2.0: step 2's water added" "$(cell_text $step -1 $added)" \
  "$(expected mash-2 step.2.added-water)"
echo "ok: a keystroke in the Grain Bill reaches the schedule and the chemistry"

"$close_window" "$window" || fail "could not close the main window"
ends_with 0 "closing the main window"
"$store_values" "$store" >"$work/stored.txt" || fail "the store does not parse"
for row in "Mash Schedule	Steps	2" "Mash Schedule	Step 2 Target	168" \
  "Water Chemistry	mash-gypsum	5" "Water Chemistry	sparge-gypsum	5"; do
  IFS=$'\t' read -r key name text <<<"$row"
  grep -qxF "HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\$key	$name	1	$text" "$work/stored.txt" ||
    fail "the close did not store $key\\$name = $text: $(grep -F "$key" "$work/stored.txt")"
done
echo "ok: the close stores the schedule and the chemistry"

launch --mash-schedule --water-chemistry
main_window "the next start"
show_companion "Mash Schedule" || fail "--mash-schedule shows no Mash Schedule window"
companion_rows
# Two rows of steps at least; the last one's 168 below says there is no third.
[ "$(cell_point $step -2 1)" != "" ] ||
  fail "the next start does not show two steps: $(cat "$work/rows.txt")"
expect "the next start: step 2's target" "$(cell_text $step -1 2)" 168
expect "the next start: step 2's water added" "$(cell_text $step -1 $added)" \
  "$(expected mash-2 step.2.added-water)"
show_companion "Water Chemistry" || fail "--water-chemistry shows no Water Chemistry window"
calcium "$(expected water-2 mash.calcium)" \
  "$(expected water-2 sparge.calcium)" "the next start"
echo "ok: the next start shows both windows with what was stored"
"$close_window" "$window" || fail "could not close the main window"
ends_with 0 "closing the main window at the next start"
