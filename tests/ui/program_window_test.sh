#!/usr/bin/env bash
# The built program under a private X server: one window with the exact caption, the desktop
# name in WM_CLASS, the designed place and size, and exit code 0 when the window is closed and
# on SIGTERM, SIGHUP and SIGINT. Skips (77) only where Xvfb is not installed.
set -uo pipefail
program=$1
close_window=$2
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
for tool in xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# -noreset: a server that resets when its last client goes refuses the next program meanwhile.
Xvfb -displayfd 5 -noreset -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
# A decimal point, so that the starting inputs are numbers and no error box comes first.
export LC_ALL=C.UTF-8
# The program keeps its inputs under the configuration folder: a private one for this test.
export XDG_CONFIG_HOME="$work/config"

caption="Maltwick$(printf '%62s' '')rev 1.1"

# Starts the program and sets window to its one visible window.
start() {
  "$program" 2>"$work/program.log" &
  app_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared: $(cat "$work/program.log")"
  [ "$(echo "$window" | wc -l)" -eq 1 ] || fail "more than one window: $window"
}

# Waits for the program to end and checks its exit code.
ends_with_zero() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$app_pid"
  local code=$?
  app_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after $1"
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
