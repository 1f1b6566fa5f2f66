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

# In either view a close waits once, at most the bound in all (one write of the store for both
# systems), and a second signal ends that wait at once.
for view in us metric; do
  launch --units=$view
  main_window "lock held, one signal, $view"
  start=$(date +%s%N)
  kill -TERM "$app_pid"
  wait_end "one SIGTERM while the lock is held ($view)" 120
  waited=$((($(date +%s%N) - start) / 1000000))
  [ "$code" -eq 1 ] || fail "exit code $code after giving up on the lock ($view)"
  [ "$waited" -ge 4500 ] && [ "$waited" -le 12000 ] || fail "gave up after $waited ms ($view)"
  store_unchanged "lock held, one signal, $view"
  echo "ok: with the lock held elsewhere SIGTERM in the $view view gives up after $waited ms"

  launch --units=$view
  main_window "lock held, signals, $view"
  kill -TERM "$app_pid"
  sleep 1
  start=$(date +%s%N)
  kill -TERM "$app_pid"
  wait_end "a second SIGTERM while waiting for the lock ($view)" 30
  waited=$((($(date +%s%N) - start) / 1000000))
  [ "$code" -eq 1 ] || fail "exit code $code after a signal ended the wait ($view)"
  grep -q "the wait for another program's lock was ended by a signal" "$work/stderr" ||
    fail "stderr: $(cat "$work/stderr")"
  store_unchanged "lock held, signals, $view"
  echo "ok: a second SIGTERM in the $view view ends the wait for the lock after $waited ms, with status 1"
done
kill "$holder"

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

# The session manager goes away (killed, or the connection dropped): the program goes on as one
# started without it, and the next close stores the inputs with status 0.
for loss in kill drop; do
  fresh_store
  coproc SM { "$session_manager"; }
  extra_pids+=("$SM_PID")
  read -r -t 10 -u "${SM[0]}" SESSION_MANAGER || fail "the session manager did not start"
  export SESSION_MANAGER
  launch
  sm_says registered
  main_window "session manager $loss"
  retype_focused 6.25
  sleep 0.3
  if [ "$loss" = kill ]; then
    kill -KILL "$SM_PID"
  else
    echo drop >&"${SM[1]}"
    sm_says closed
  fi
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; fail "the program ended with status $? when the session manager went ($loss): $(cat "$work/stderr")"; }
  cpu=$(ps -o times= -p "$app_pid")
  sleep 1
  [ $(($(ps -o times= -p "$app_pid") - cpu)) -le 0 ] || fail "the program spins after the session manager went ($loss)"
  retype_focused "6.5"
  sleep 0.3
  "$close_window" "$window" || fail "could not close the window"
  ends_with 0 "a close after the session manager went ($loss)"
  [ "$(stored_boiler_loss)" = "6.5" ] || fail "the close after the session manager went did not store"
  unset SESSION_MANAGER
  [ -n "${SM_PID:-}" ] && kill "$SM_PID" 2>/dev/null
  echo "ok: the session manager went ($loss); the program ran on, and the close stored with status 0"
done

# The same while a box at the start waits for the brewer (a stored value that is not a number):
# the box stays up, and once answered the program runs on and stores at the close.
fresh_store
printf '%s' "${old_store/3.5/abc}" >"$store"
coproc SM { "$session_manager"; }
extra_pids+=("$SM_PID")
read -r -t 10 -u "${SM[0]}" SESSION_MANAGER || fail "the session manager did not start"
export SESSION_MANAGER
launch
wait_window '^Hopvale$' || fail "no box for the stored abc: $(cat "$work/stderr")"
box=$found
sm_says registered
kill -KILL "$SM_PID"
sleep 1
kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; fail "the program ended with status $? when the session manager went during the box: $(cat "$work/stderr")"; }
xdotool windowfocus --sync "$box" && xdotool key Return
main_window "session manager gone during the box"
retype_focused 6.75
sleep 0.3
"$close_window" "$window" || fail "could not close the window"
ends_with 0 "a close after the session manager went during the box"
[ "$(stored_boiler_loss)" = "6.75" ] || fail "the close after the session manager went during the box did not store"
unset SESSION_MANAGER
echo "ok: the session manager went during a box at the start; the program ran on, and the close stored"

# Stores the brewer cannot use: a start tells once why the file cannot be read (a box before
# the window), and the end says why nothing could be stored, with status 1 and the old file
# left as it was.
unusable_store() {
  local what=$1 reason=$2
  launch
  if [ -n "$3" ]; then
    wait_window '^Hopvale$' || fail "$what: no box at the start: $(cat "$work/stderr")"
    xdotool windowfocus --sync "$found" && xdotool key Return
  fi
  main_window "$what"
  retype_focused 8.5
  sleep 0.3
  kill -TERM "$app_pid"
  ends_with 1 "SIGTERM with $what"
  grep -qxF "hopvale: Failed to save the settings in '$store': $reason." "$work/stderr" ||
    fail "$what: stderr: $(cat "$work/stderr")"
  echo "ok: $what: told at the end ($reason), status 1"
}
fresh_store
mv "$store" "$folder/old"
mkfifo "$store"
unusable_store "a FIFO as the store" "not a regular file" box
[ -p "$store" ] || fail "the FIFO was replaced"
rm "$store"
mkdir "$store"
unusable_store "a folder as the store" "Is a directory" box
rmdir "$store"
ln -s loop.reg "$store"
ln -s HKEY_CURRENT_USER.reg "$folder/loop.reg"
unusable_store "a loop of links as the store" "Too many levels of symbolic links" ""
[ "$(cat "$folder/old"; echo x)" = "${old_store}x" ] || fail "the old store changed"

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

# Last, as it takes the X server away: the display is lost while the program runs. Qt ends the
# process then (status 1), but the inputs are stored first.
fresh_store
launch
main_window "display lost"
retype_focused 4.75
sleep 0.3
kill -KILL "$xvfb_pid"
xvfb_pid=""
wait_end "the display was lost" 100
[ "$(stored_boiler_loss)" = "4.75" ] || fail "the inputs were lost with the display (status $code): $(cat "$work/stderr")"
echo "ok: with the display lost the program ends with status $code, the inputs stored"
