#!/usr/bin/env bash
# The built program's ways out under faults, under a private X server and settings folder: a
# save that fails is told (a box after a close; a line on stderr and status 1 after SIGTERM) and
# leaves the old file as it was; a lock held by another program is waited for only so long, and
# a signal ends the wait; a session checkpoint leaves the program running while a log-off ends it
# with the inputs stored; signals that come late in a clean shutdown leave its status 0.
# Usage: program_faults_test.sh HOPVALE CLOSE_WINDOW STORE_VALUES SESSION_MANAGER
set -uo pipefail
program=$1
close_window=$2
store_values=$3
session_manager=$4
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"

old_store=$'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Hot Side Losses]\n"boiler loss"="3.5"\n'
fresh_store() {
  rm -rf "$folder"
  mkdir -p "$folder"
  chmod 700 "$folder"
  printf '%s' "$old_store" >"$store"
}
store_unchanged() {
  [ "$(cat "$store"; echo x)" = "${old_store}x" ] || fail "$1: the store changed: $(cat "$store")"
  compgen -G "$folder/*.tmp-*" >/dev/null && fail "$1: a temporary file was left"
  return 0
}
stored_boiler_loss() {
  "$store_values" "$store" | awk -F '\t' '$2 == "boiler loss" { print $4 }'
}

# A folder where the lock file should be: the save fails.
lock_message="hopvale: Failed to save the settings in '$store.lock': Is a directory."
fresh_store
mkdir "$store.lock"
launch
main_window "lock is a folder, close"
retype_focused 7
sleep 0.3
"$close_window" "$window" || fail "could not close the window"
wait_window '^Hopvale$' || fail "no box after a failed save: $(cat "$work/stderr")"
box=$found
text=$(xdotool getwindowname "$box")
xdotool windowfocus --sync "$box" && xdotool key Return
ends_with 1 "a failed save after a close"
store_unchanged "lock is a folder, close"
echo "ok: a failed save after a close shows a box ($text), ends with status 1, changes nothing"

launch
main_window "lock is a folder, SIGTERM"
retype_focused 7
sleep 0.3
kill -TERM "$app_pid"
ends_with 1 "a failed save after SIGTERM"
grep -qxF "$lock_message" "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
store_unchanged "lock is a folder, SIGTERM"
echo "ok: a failed save after SIGTERM says why on stderr and ends with status 1"
rmdir "$store.lock"

# Another program holds the lock: the close gives up after the bound (5 s) and says so.
fresh_store
flock "$store.lock" sleep 60 &
extra_pids+=($!)
holder=$!
launch
main_window "lock held, close"
retype_focused 8
sleep 0.3
start=$(date +%s%N)
"$close_window" "$window" || fail "could not close the window"
wait_window '^Hopvale$' 120 || fail "no box while the lock is held: $(cat "$work/stderr")"
waited=$((($(date +%s%N) - start) / 1000000))
[ "$waited" -ge 4500 ] && [ "$waited" -le 12000 ] || fail "gave up after $waited ms"
xdotool windowfocus --sync "$found" && xdotool key Return
ends_with 1 "a close while the lock is held"
store_unchanged "lock held, close"
echo "ok: with the lock held elsewhere a close gives up after $waited ms with a box"

# ... and a second signal ends that wait at once.
launch
main_window "lock held, signals"
kill -TERM "$app_pid"
sleep 1
start=$(date +%s%N)
kill -TERM "$app_pid"
wait_end "a second SIGTERM while waiting for the lock" 30
waited=$((($(date +%s%N) - start) / 1000000))
[ "$code" -eq 1 ] || fail "exit code $code after a signal ended the wait"
grep -q "the wait for another program's lock was ended by a signal" "$work/stderr" ||
  fail "stderr: $(cat "$work/stderr")"
store_unchanged "lock held, signals"
kill "$holder"
echo "ok: a second SIGTERM ends the wait for the lock after $waited ms, with status 1"

# The session: checkpoints leave the program running; a log-off ends it with the inputs stored.
fresh_store
coproc SM { "$session_manager"; }
extra_pids+=("$SM_PID")
read -r -t 10 -u "${SM[0]}" SESSION_MANAGER || fail "the session manager did not start"
export SESSION_MANAGER
sm_says() {
  local line
  read -r -t 10 -u "${SM[0]}" line || fail "the session manager did not say '$1'"
  [ "$line" = "$1" ] || fail "the session manager said '$line', not '$1'"
}
launch
sm_says registered
main_window "session"
retype_focused 9.25
sleep 0.3
for round in 1 2; do
  echo checkpoint >&"${SM[1]}"
  sm_says "saved 1"
  sleep 0.5
  kill -0 "$app_pid" 2>/dev/null || fail "checkpoint $round ended the program"
  [ -n "$(xdotool search --onlyvisible --name "^${caption}\$")" ] ||
    fail "checkpoint $round hid the window"
done
[ "$(stored_boiler_loss)" = "3.5" ] || fail "a checkpoint stored the inputs"
echo logout >&"${SM[1]}"
sm_says "saved 1"
echo die >&"${SM[1]}"
ends_with 0 "the log-off"
sm_says closed
[ "$(stored_boiler_loss)" = "9.25" ] || fail "the log-off did not store the typed boiler loss"
unset SESSION_MANAGER
echo "ok: two checkpoints leave the program running; a log-off ends it with status 0, stored"

# Signals all through a clean shutdown: the status stays 0, the input is stored.
for round in $(seq 5); do
  fresh_store
  launch
  main_window "late signals $round"
  retype_focused "$((40 + round))"
  sleep 0.3
  "$close_window" "$window" || fail "could not close the window"
  while kill -TERM "$app_pid" 2>/dev/null; do sleep 0.001; done
  ends_with 0 "signals through the shutdown, round $round"
  [ "$(stored_boiler_loss)" = "$((40 + round))" ] || fail "round $round: the input was not stored"
done
echo "ok: SIGTERM sent all through 5 clean shutdowns leaves status 0 and the inputs stored"
