#!/usr/bin/env bash
# Where the built program's window opens, under a private X server of 1280x1024 and openbox:
# with the designed frame as it always did; under a title bar of 34 pixels (a larger title font)
# with its whole client area; at QT_SCALE_FACTOR=2 (the screen is 640x512 to Qt) moved onto the
# screen, its whole client area there, no scroll bar. Skips (77) only where Xvfb is not
# installed.
# Usage: program_placement_test.sh HOPVALE CLOSE_WINDOW
set -uo pipefail
program=$1
close_window=$2
screen_size=1280x1024
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
command -v xwininfo >/dev/null || fail "xwininfo is missing"

# A title font large enough for a title bar 34 pixels high (the frame's top edge).
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>17</size></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>17</size></font>
  </theme>
</openbox_config>
XML
start_window_manager "$work/rc.xml"

# The layout needs 467x446 pixels of client area at scale 1.
layout_width=467
layout_height=446

# Starts the program with the environment given, waits until its window has settled, and sets
# left, top (client, absolute), width, height, and the frame's extents.
start_and_measure() {
  env "$@" "$program" 2>"$work/stderr" &
  app_pid=$!
  main_window "$*"
  sleep 1  # framed, then sized and placed once the frame is known
  local info extents
  info=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  width=$(awk '/Width:/ { print $NF }' <<<"$info")
  height=$(awk '/Height:/ { print $NF }' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
  [ -n "$frame_bottom" ] || fail "$*: no frame extents"
}

close_it() {
  "$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
  ends_with 0 "closing the window"
}

# The whole client area holds the layout at scale, and the frame lies on the screen.
expect_whole_and_on_screen() {
  local scale=$1 what=$2
  [ "$width" -ge $((layout_width * scale)) ] && [ "$height" -ge $((layout_height * scale)) ] ||
    fail "$what: client area ${width}x${height}, the layout needs $((layout_width * scale))x$((layout_height * scale))"
  [ $((left - frame_left)) -ge 0 ] && [ $((top - frame_top)) -ge 0 ] &&
    [ $((left + width + frame_right)) -le 1280 ] && [ $((top + height + frame_bottom)) -le 1024 ] ||
    fail "$what: the window ($((left - frame_left)),$((top - frame_top)) to $((left + width + frame_right)),$((top + height + frame_bottom))) is not wholly on the 1280x1024 screen"
}

start_and_measure QT_SCALE_FACTOR=1
[ "$frame_top" -eq 34 ] || fail "the title font gave a frame top of $frame_top pixels, not 34"
expect_whole_and_on_screen 1 "a 34-pixel title bar"
[ $((left - frame_left)) -eq 193 ] && [ $((top - frame_top)) -eq 92 ] ||
  fail "a 34-pixel title bar: the window moved to $((left - frame_left)),$((top - frame_top))"
close_it
echo "ok: under a 34-pixel title bar the client area is ${width}x${height}, at 193,92"

start_and_measure QT_SCALE_FACTOR=2
expect_whole_and_on_screen 2 "scale 2"
close_it
echo "ok: at scale 2 the client area is ${width}x${height}, wholly on the screen"
