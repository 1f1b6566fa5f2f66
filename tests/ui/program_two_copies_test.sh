#!/usr/bin/env bash
# Two copies of the built program on one store, under a private X server and openbox: copy B
# opens its Water Chemistry window first; copy A then saves an own profile there and closes; B
# closes last. A's profile must survive B's close, which writes only what B changed. Skips (77)
# only where Xvfb is not installed.
# Usage: program_two_copies_test.sh HOPVALE CLOSE_WINDOW STORE_VALUES
set -uo pipefail
program=$1
close_window=$2
store_values=$3
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
start_window_manager

# window_of PID TITLE: the visible window of that copy titled TITLE (up to 20 s), in found.
window_of() {
  found=""
  for _ in $(seq 200); do
    found=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$found" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" ||
    fail "could not focus window $1"
  sleep 0.3
}

# open_chemistry PID MAIN: the copy's Water Chemistry window from its shortcut, in found.
open_chemistry() {
  activate "$2"
  xdotool key --clearmodifiers ctrl+shift+h
  window_of "$1" "Water Chemistry" || fail "copy $1 shows no Water Chemistry window"
}

stored() {
  "$store_values" "$store" >"$work/stored.txt" 2>/dev/null || return 1
  grep -F "Water Chemistry	Own Profile 1	" "$work/stored.txt" | grep -q ';Shared spring$'
}

"$program" 2>"$work/stderr-b" &
pid_b=$!
extra_pids+=("$pid_b")
window_of "$pid_b" "$caption" || fail "copy B: no main window: $(tail -n 5 "$work/stderr-b")"
main_b=$found
open_chemistry "$pid_b" "$main_b"

launch
pid_a=$app_pid
window_of "$pid_a" "$caption" || fail "copy A: no main window: $(tail -n 5 "$work/stderr")"
main_a=$found
open_chemistry "$pid_a" "$main_a"
activate "$found"
xdotool key --clearmodifiers alt+v
xdotool type --delay 20 "Shared spring"
xdotool key --clearmodifiers alt+r
for _ in $(seq 50); do stored && break; sleep 0.1; done
stored || fail "copy A's save did not store the profile: $(cat "$work/stored.txt" 2>/dev/null)"
echo "ok: copy A's Save report stores the profile at once"

"$close_window" "$main_a" || fail "could not close copy A"
ends_with 0 "closing copy A"
stored || fail "copy A's close lost the profile"

app_pid=$pid_b
"$close_window" "$main_b" || fail "could not close copy B"
cp "$work/stderr-b" "$work/stderr"
ends_with 0 "closing copy B"
stored || fail "copy B's close lost copy A's profile: $(grep -F 'Water Chemistry' "$work/stored.txt")"
echo "ok: the profile copy A saved survives the close of copy B, opened before the save"
