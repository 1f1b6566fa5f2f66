#!/usr/bin/env bash
# Where the built program's Mash Schedule and Water Chemistry windows open, under a private X
# server of 1920x1080 and openbox: opened by the shortcut and from the menu, each lies wholly on
# the screen and off the main window; both come back open, where they were, at the next start
# (and where the brewer moved one to, at the start after); at QT_SCALE_FACTOR=2, opened from the
# command line, the main window and both companions lie wholly on the screen, off the main
# window. Whatever opens at the start, the main window keeps the focus and the first keystroke
# replaces the Boiler Loss's selected text. Ctrl+W closes a companion, which the next start
# leaves closed. Skips (77) only where Xvfb is not installed.
# Usage: program_companion_places_test.sh HOPVALE CLOSE_WINDOW
set -uo pipefail
program=$1
close_window=$2
screen_size=1920x1080
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
for tool in xwininfo xclip; do command -v "$tool" >/dev/null || fail "$tool is missing"; done
start_window_manager

# outer ID: "left top right bottom" of the window's frame (right and bottom exclusive).
outer() {
  local info extents left top width height fl fr ft fb
  info=$(xwininfo -id "$1") || return 1
  left=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  width=$(awk '/Width:/ { print $NF }' <<<"$info")
  height=$(awk '/Height:/ { print $NF }' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r fl fr ft fb <<<"$extents"
  [ -n "$fb" ] || return 1
  echo "$((left - fl)) $((top - ft)) $((left + width + fr)) $((top + height + fb))"
}

# companion TITLE: waits (up to 20 s) for the visible window so titled; its id in found.
companion() {
  wait_window "^$1\$" 200
}

# on_screen WHAT RECT: the rectangle lies wholly on the 1920x1080 screen.
on_screen() {
  local l t r b
  read -r l t r b <<<"$2"
  [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1920 ] && [ "$b" -le 1080 ] ||
    fail "$1 ($2) is not wholly on the 1920x1080 screen"
}

# apart WHAT RECT OTHER: the two rectangles do not overlap.
apart() {
  local l t r b ol ot or ob
  read -r l t r b <<<"$2"
  read -r ol ot or ob <<<"$3"
  [ "$r" -le "$ol" ] || [ "$or" -le "$l" ] || [ "$b" -le "$ot" ] || [ "$ob" -le "$t" ] ||
    fail "$1 ($2) covers the main window ($3)"
}

# settled_places: the outer rectangles of the main window and both companions, once framed.
settled_places() {
  sleep 1
  main_at=$(outer "$window") || fail "no frame round the main window"
  companion "Mash Schedule" || fail "no Mash Schedule window"
  mash_at=$(outer "$found") || fail "no frame round the Mash Schedule"
  mash=$found
  companion "Water Chemistry" || fail "no Water Chemistry window"
  chemistry_at=$(outer "$found") || fail "no frame round the Water Chemistry"
}

# beside WHEN: both companions wholly on the screen, off the main window, which is on it too.
beside() {
  on_screen "$1: the main window" "$main_at"
  on_screen "$1: the Mash Schedule" "$mash_at"
  on_screen "$1: the Water Chemistry" "$chemistry_at"
  apart "$1: the Mash Schedule" "$mash_at" "$main_at"
  apart "$1: the Water Chemistry" "$chemistry_at" "$main_at"
}

# first_keystroke WHEN: the main window has the focus, and a 7 replaces the Boiler Loss's 3.5.
first_keystroke() {
  local active text
  active=$(xdotool getactivewindow 2>/dev/null)
  [ "$active" = "$window" ] || fail "$1: the focus is in $(xdotool getwindowname "$active"), not the main window"
  xdotool key --clearmodifiers 7
  sleep 0.3
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
  [ "$text" = 7 ] || fail "$1: the first keystroke 7 in the Boiler Loss gave '$text', not '7'"
}

close_main() {
  "$close_window" "$window" || fail "could not close the main window"
  ends_with 0 "closing the main window"
}

launch
main_window "the first start"
sleep 0.5
xdotool key --clearmodifiers ctrl+shift+m
companion "Mash Schedule" || fail "Ctrl+Shift+M shows no Mash Schedule"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.3
xdotool key --clearmodifiers shift+F10 c
settled_places
beside "opened by the shortcut and the menu"
echo "ok: from the shortcut and the menu, main $main_at, Mash Schedule $mash_at, Water Chemistry $chemistry_at"
first_mash=$mash_at first_chemistry=$chemistry_at
close_main

launch
main_window "the second start"
settled_places
[ "$mash_at" = "$first_mash" ] || fail "the Mash Schedule came back at $mash_at, not $first_mash"
[ "$chemistry_at" = "$first_chemistry" ] ||
  fail "the Water Chemistry came back at $chemistry_at, not $first_chemistry"
first_keystroke "the second start, both companions open again"
echo "ok: the next start opens both where they were, and the first keystroke replaces the selection"
# Somewhere else wholly on the screen, whatever the window's height: a place past the screen's
# edge comes back moved onto it, which is another check's.
read -r _ mash_top _ mash_bottom <<<"$mash_at"
xdotool windowmove --sync "$mash" 600 $((1080 - (mash_bottom - mash_top) - 20 < 300 ?
  1080 - (mash_bottom - mash_top) - 20 : 300)) 2>/dev/null
sleep 0.5
moved=$(outer "$mash")
close_main

launch
main_window "the third start"
settled_places
[ "$mash_at" = "$moved" ] || fail "the moved Mash Schedule came back at $mash_at, not $moved"
echo "ok: a moved companion comes back where it was moved to"
xdotool windowactivate --sync "$mash" 2>/dev/null
sleep 0.3
xdotool key --clearmodifiers ctrl+w
sleep 0.5
xdotool search --onlyvisible --name '^Mash Schedule$' >/dev/null 2>&1 &&
  fail "Ctrl+W leaves the Mash Schedule open"
kill -0 "$app_pid" 2>/dev/null || fail "Ctrl+W in the Mash Schedule ended the program"
close_main

launch
main_window "the fourth start"
companion "Water Chemistry" || fail "the Water Chemistry, open at the close, is not open again"
sleep 1
xdotool search --onlyvisible --name '^Mash Schedule$' >/dev/null 2>&1 &&
  fail "the Mash Schedule, closed by Ctrl+W, opened again at the next start"
close_main
echo "ok: Ctrl+W closes a companion, and the next start leaves it closed"

rm -rf "$folder"
export QT_SCALE_FACTOR=2
launch --mash-schedule --water-chemistry
main_window "scale 2"
settled_places
beside "at scale 2, from the command line"
first_keystroke "at scale 2, from the command line"
close_main
echo "ok: at scale 2, main $main_at, Mash Schedule $mash_at, Water Chemistry $chemistry_at"
