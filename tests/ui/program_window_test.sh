#!/usr/bin/env bash
# The built program under a private X server: one window with the exact caption, the desktop
# name in WM_CLASS, the designed place and size, and exit code 0 when the window is closed and
# on SIGTERM, SIGHUP and SIGINT. Skips (77) only where Xvfb is not installed.
set -uo pipefail
program=$1
close_window=$2
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
command -v xwininfo >/dev/null || fail "xwininfo is missing"

# Starts the program and sets window to its one visible window.
start() {
  "$program" 2>"$work/stderr" &
  app_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared: $(cat "$work/stderr")"
  [ "$(echo "$window" | wc -l)" -eq 1 ] || fail "more than one window: $window"
}

ends_with_zero() {
  ends_with 0 "$1"
  echo "ok: exit code 0 after $1"
}

start
[[ "$(xprop -id "$window" WM_NAME)" =~ ^WM_NAME\((UTF8_)?STRING\)\ =\ \""$caption"\"$ ]] ||
  fail "WM_NAME is $(xprop -id "$window" WM_NAME)"
[ "$(xprop -id "$window" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] ||
  fail "_NET_WM_NAME is $(xprop -id "$window" _NET_WM_NAME)"
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "hopvale", "Hopvale"' ] ||
  fail "WM_CLASS is $(xprop -id "$window" WM_CLASS)"
[ "$(xdotool search --name "^${caption}\$" | wc -l)" -eq 1 ] || fail "no window found by its caption"
info=$(xwininfo -id "$window")
for want in "Absolute upper-left X:  193" "Absolute upper-left Y:  92" "Width: 483" "Height: 473"; do
  grep -q "$want" <<<"$info" || fail "geometry: wanted '$want' in: $info"
done
echo "ok: one window '$caption', WM_CLASS hopvale/Hopvale, at 193,92 sized 483x473"
"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
ends_with_zero "closing the window"

start
kill -TERM "$app_pid"
ends_with_zero "SIGTERM"

for signal in HUP INT; do
  start
  kill -"$signal" "$app_pid"
  ends_with_zero "SIG$signal"
done
