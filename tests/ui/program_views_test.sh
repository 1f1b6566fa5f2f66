#!/usr/bin/env bash
# The built program under a private X server and openbox, read as a brewer reads it: each result
# clicked into, selected and copied. A unit switch whose calculation fails shows every result in
# the new units (converted from the value it held), and back; a first start under a decimal
# comma (de_DE.UTF-8) shows no box and all fifteen results, in both views. Skips (77) only where
# Xvfb is not installed.
# Usage: program_views_test.sh HOPVALE CLOSE_WINDOW
set -uo pipefail
program=$1
close_window=$2
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
command -v xclip >/dev/null || fail "xclip is missing"
start_window_manager

# The fifteen results in result order, each with the middle of its field in the client area
# (the layout tables: the field's place in its box, the box's on the panel, the panel's at 7,8).
results=(
  "EditAfterKeg 420 71" "EditAfterFermenter 420 103" "EditAfterBoiler 420 177"
  "EditShrinkage 337 206" "EditAfterShrinkage 420 206" "EditEvaporation 337 238"
  "EditAfterEvaporation 421 236" "EditIntoBoiler 121 209" "EditAfterTun 420 302"
  "EditGrainLoss 336 334" "EditAfterGrainLoss 420 334" "EditTotalWater 120 343"
  "EditMashWater 120 279" "EditSpargeWater 120 311" "EditStrikeTemp 407 397"
)
batch_size="120 51"

# The US defaults' results (the worked example), and what they hold in litres and degrees C.
us_texts=(40 44 47.5 1.89999999999964 49.4000000000233 9.88000000000466 59.2800000000279
  14.820000000007 61.0300000000279 18.7000000000116 79.7300000000978 19.9325000000244
  7.31500000000233 12.6175000000221 160.857468581293)
us_in_metric=(37.85411784 41.639529624 44.951764935 1.7980705974 46.749835532 9.3499671065
  56.099802639 56.099802639 57.755920294 17.69680009 75.452720385 75.452720385 27.6902872
  47.762433185 71.587482545)
# The metric defaults' results (docs/metric-units.md).
metric_texts=(37.85 41.64 44.95 1.798 46.748 9.3496 56.0976 56.0976 57.7576 17.698516492
  75.456116492 75.456116492 27.6446 47.811516492 71.647315716)

focus_window() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" ||
    fail "could not focus the window"
}

# Clicks into the field at client point x y.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.1
}

# The text of the result at x y, as Ctrl+A, Ctrl+C copy it.
read_field() {
  printf '' | xclip -selection clipboard
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  for _ in $(seq 20); do
    text=$(xclip -o -selection clipboard 2>/dev/null)
    [ -n "$text" ] && break
    sleep 0.05
  done
}

# Reads every result and compares it with the expected texts given as arguments.
expect_results() {
  local when=$1
  shift
  local expected=("$@") i=0
  for row in "${results[@]}"; do
    read -r name x y <<<"$row"
    read_field "$x" "$y"
    [ "$text" = "${expected[$i]}" ] || fail "$when: $name shows '$text', wanted '${expected[$i]}'"
    i=$((i + 1))
  done
}

# Waits for the error box and closes it with Return.
close_box() {
  for _ in $(seq 50); do [ "$(visible_boxes)" -ge 1 ] && break; sleep 0.1; done
  [ "$(visible_boxes)" -ge 1 ] || fail "$1: no error box"
  for _ in $(seq 10); do
    box=$(xdotool search --onlyvisible --name '^Hopvale$' 2>/dev/null | tail -n 1)
    [ -n "$box" ] || break
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers Return
    sleep 0.3
    [ "$(visible_boxes)" -eq 0 ] && break
  done
  [ "$(visible_boxes)" -eq 0 ] || fail "$1: the box did not close"
  focus_window
}

# Chooses a unit system in the context menu, opened with Shift+F10 from the focused field.
switch_with_menu() {
  xdotool key --clearmodifiers shift+F10
  sleep 0.3
  xdotool key "$1"
}

with_comma() {
  local texts=("$@")
  echo "${texts[@]//./,}"
}

launch
main_window "start"
focus_window
expect_results "US defaults" "${us_texts[@]}"
echo "ok: the fifteen US results read by copying"

# Batch Size "x": the first read fails, so no run reaches any result after a switch.
click_at $batch_size
xdotool key --clearmodifiers ctrl+a
xdotool type x
close_box "Batch Size x"
switch_with_menu m
close_box "the switch to metric"
expect_results "metric after a failed run" "${us_in_metric[@]}"
echo "ok: a switch with a failed run shows every result in litres and degrees C"
click_at $batch_size
switch_with_menu u
close_box "the switch back"
expect_results "US after a failed run" "${us_texts[@]}"
echo "ok: and back, every result as it was in US units"
"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
ends_with 0 "closing the window"

if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "SKIP: no de_DE.UTF-8 locale here (CI makes one): the decimal comma's first start"
  exit 0
fi
for view in us metric; do
  rm -rf "$folder"
  LC_ALL=de_DE.UTF-8 launch --units=$view
  main_window "first start in de_DE.UTF-8 ($view)"
  sleep 0.5
  [ "$(visible_boxes)" -eq 0 ] || fail "a box at the first start in de_DE.UTF-8 ($view)"
  focus_window
  if [ "$view" = us ]; then
    read -r -a expected <<<"$(with_comma "${us_texts[@]}")"
  else
    read -r -a expected <<<"$(with_comma "${metric_texts[@]}")"
  fi
  expect_results "first start in de_DE.UTF-8 ($view)" "${expected[@]}"
  "$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
  ends_with 0 "closing the window"
  echo "ok: a first start in de_DE.UTF-8 ($view) shows no box and all fifteen results"
done
