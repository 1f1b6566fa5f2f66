#!/usr/bin/env bash
# The built program's unit systems under a private X server: hopvale --units=metric shows the
# metric labels and keeps the choice for the next start; --units=us brings back the US window
# exactly; a --units value that is no system, and -units with one dash, are refused before any
# window. The left column of
# the window (Mash Data and Water Requirements: unit labels and results, never the focus) is
# compared picture against picture. Skips (77) only where Xvfb is not installed.
# Usage: program_units_test.sh HOPVALE CLOSE_WINDOW STORE_VALUES
set -uo pipefail
program=$1
close_window=$2
store_values=$3
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
for tool in import compare; do
  command -v "$tool" >/dev/null || fail "$tool (ImageMagick) is missing"
done

# Starts the program with the given arguments, takes the left column of its window into
# $work/$1.png, and closes it.
picture() {
  local name=$1
  shift
  "$program" "$@" 2>"$work/stderr" &
  app_pid=$!
  main_window "hopvale $*"
  sleep 0.5  # the first paint
  import -window "$window" -crop 170x355+8+8 +repage "$work/$name.png" ||
    fail "could not take a picture of the window"
  "$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
  ends_with 0 "closing the window"
}

differing_pixels() {
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1
}

picture us-first
[ "$("$store_values" "$store" | grep -c 'Hopvale\\Units')" -eq 0 ] ||
  fail "a US-only run stored unit settings"
picture metric --units=metric
[ "$(differing_pixels us-first metric)" != 0 ] || fail "--units=metric shows the US labels"
grep -q $'Hopvale\\\\Units\tSystem\t1\tmetric$' <("$store_values" "$store") ||
  fail "the metric choice was not kept: $("$store_values" "$store" | grep Units)"
echo "ok: --units=metric shows metric labels and is kept"

picture metric-kept
[ "$(differing_pixels metric metric-kept)" = 0 ] || fail "the next start is not the metric window"
picture us-again --units=us
[ "$(differing_pixels us-first us-again)" = 0 ] || fail "--units=us is not the US window of old"
echo "ok: the next start keeps metric; --units=us is the US window pixel for pixel"

"$program" --units=imperial >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 2 ] || fail "--units=imperial: exit code $code"
[ "$(cat "$work/err")" = "hopvale: --units takes 'us' or 'metric', not 'imperial'" ] ||
  fail "--units=imperial: $(cat "$work/err")"
echo "ok: --units=imperial is refused"

# One dash is not Qt's either: refused as well, not taken for the stored units.
for row in "-units=metric|'-units=metric' (did you mean --units=metric?)" \
  "-units metric|'-units' (did you mean --units?)"; do
  args=${row%%|*}
  # shellcheck disable=SC2086
  "$program" $args >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "$args: exit code $code"
  [ "$(cat "$work/err")" = "hopvale: unknown option ${row#*|}" ] || fail "$args: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$args wrote to standard output"
done
echo "ok: -units with one dash is refused"
