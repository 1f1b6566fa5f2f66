#!/usr/bin/env bash
# The built program's kept inputs under a private X server and settings folder: nothing stored
# until the end, then the five keys with eleven string values; a stored text that is no number
# reported in one box before the window; a number value kept as it was; SIGTERM saving
# like a close, also with a box open; a damaged file kept aside; and a program killed around
# its save leaving a file that always parses with each value old or new. Skips (77) only where
# Xvfb is not installed.
# Usage: program_settings_test.sh HOPVALE CLOSE_WINDOW STORE_VALUES
set -uo pipefail
program=$1
close_window=$2
store_values=$3
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
# Rounds of the kill loop at the end: HOPVALE_KILL_ROUNDS, 15 unless set.
kill_rounds=${HOPVALE_KILL_ROUNDS:-15}

prefix='HKEY_CURRENT_USER\Software\Vantrel\Hopvale'
# key <TAB> value name <TAB> initial text, in the order the window saves them.
initial=$(
  cat <<'EOF'
Hot Side Losses	boiler loss	3.5
Mash Losses	Lauter Tun Loss	1.75
Post Boil Losses	Keg/Bottle Loss	0
Post Boil Losses	Fermenter Loss	4
Mash Data	Batch Size	10.0
Mash Data	Grain Bill	22.0
Mash Data	Thickness	1.33
Mash Data	Evaporation Rate	10
Mash Data	Boil Time	2
Temperatures	Infusion Temp	150
Temperatures	Grain Temp	75
EOF
)

# What store_values prints for the eleven inputs, all string values; arguments "name=text"
# replace initial texts. Sorted, as the comparison with the file is.
expected_values() {
  local key name text replacement
  while IFS=$'\t' read -r key name text; do
    for replacement in "$@"; do
      [ "${replacement%%=*}" = "$name" ] && text=${replacement#*=}
    done
    printf '%s\\%s\t%s\t1\t%s\n' "$prefix" "$key" "$name" "$text"
  done <<<"$initial" | sort
}

# Fails unless the store file parses and holds exactly the eleven inputs' values.
expect_stored() {
  local got
  got=$("$store_values" "$store" 2>&1) || fail "$1: the store does not parse: $got"
  [ "$(sort <<<"$got")" = "$(expected_values "${@:2}")" ] ||
    fail "$1: stored values differ:"$'\n'"$(diff <(expected_values "${@:2}") <(sort <<<"$got"))"
}

# The file as a brewer would write it: a header and one section per given "key|line".
write_store() {
  mkdir -p "$folder"
  { printf 'REGEDIT4\n'; local entry; for entry in "$@"; do
      printf '\n[%s\\%s]\n%s\n' "$prefix" "${entry%%|*}" "${entry#*|}"
    done; } >"$store"
}

# First start: defaults, nothing written while running, the whole layout at the end.
launch
main_window "first start"
[ "$(visible_boxes)" -eq 0 ] || fail "first start showed a box"
[ -e "$folder" ] && fail "the settings folder exists before the end"
"$close_window" "$window" || fail "could not close the window"
ends_with 0 "first start"
[ "$(head -n 1 "$store")" = "REGEDIT4" ] || fail "header is '$(head -n 1 "$store")'"
sections=$(grep '^\[' "$store" | sort)
want_sections=$(cut -f 1 <<<"$initial" | while read -r key; do printf '[%s\\%s]\n' "$prefix" "$key"; done | sort -u)
[ "$sections" = "$want_sections" ] || fail "sections:"$'\n'"$(diff <(echo "$want_sections") <(echo "$sections"))"
expect_stored "first start"
echo "ok: first start stores nothing until the end, then five keys with the eleven texts"

# A stored batch size that is no number: one box before the window, the text kept to the end.
write_store 'Mash Data|"Batch Size"="abc"'
launch
wait_window '^Hopvale$' || fail "no box for a stored abc: $(tail -n 5 "$work/stderr")"
box=$found
[ "$(wc -l <<<"$box")" -eq 1 ] || fail "more than one box: $box"
[ -z "$(xdotool search --onlyvisible --name "^${caption}\$")" ] ||
  fail "the main window is on screen before the box is closed"
xdotool windowfocus --sync "$box" && xdotool key Return
main_window "box closed"
sleep 0.3
[ "$(visible_boxes)" -eq 0 ] || fail "a second box after the first"
"$close_window" "$window" || fail "could not close the window"
ends_with 0 "a stored abc"
expect_stored "a stored abc" "Batch Size=abc"
echo "ok: a stored abc shows one box before the window and is stored unchanged"

# A number value where the grain bill's text should be: no box, the field shows 22.0, and the
# value the brewer never saw stays in the store as it was.
write_store 'Mash Data|"Grain Bill"=dword:00000016'
launch
main_window "a number value"
[ "$(visible_boxes)" -eq 0 ] || fail "a number value showed a box"
"$close_window" "$window" || fail "could not close the window"
ends_with 0 "a number value"
grep -qxF '"Grain Bill"=dword:00000016' "$store" || fail "a number value was replaced: $(cat "$store")"
grep -qxF '"Batch Size"="10.0"' "$store" || fail "the other inputs were not stored: $(cat "$store")"
echo "ok: a number value leaves 22.0 and is kept as it was stored"

# SIGTERM ends the way closing does: a value typed just before must be stored.
rm -f "$store"
launch
main_window "SIGTERM"
retype_focused 725
sleep 0.5
kill -TERM "$app_pid"
ends_with 0 "SIGTERM"
expect_stored "SIGTERM" "boiler loss=725"
echo "ok: SIGTERM stores the typed boiler loss"

# SIGTERM while the box for a bad keystroke is open ends that box's loop too, and stores the text.
launch
main_window "SIGTERM with a box open"
retype_focused 7x
wait_window '^Hopvale$' || fail "no box for typing 7x"
kill -TERM "$app_pid"
ends_with 0 "SIGTERM with a box open"
expect_stored "SIGTERM with a box open" "boiler loss=7x"
echo "ok: SIGTERM with a box open stores the bad text"

# A damaged file is left alone while running, kept aside at the end (told once, in a box), and a
# new one written.
write_store 'Mash Data|"Batch Size"="99"'
sed -i 's/Mash Data\]/Mash Data/' "$store"
cp "$store" "$work/damaged"
launch
main_window "a damaged file"
[ "$(visible_boxes)" -eq 0 ] || fail "a damaged file showed a box"
cmp -s "$store" "$work/damaged" || fail "the damaged file changed while the program ran"
"$close_window" "$window" || fail "could not close the window"
wait_window '^Hopvale$' || fail "no box for the file kept aside: $(cat "$work/stderr")"
xdotool windowfocus --sync "$found" && xdotool key Return
ends_with 0 "a damaged file"
aside=("$store".corrupt-*)
[ "${#aside[@]}" -eq 1 ] && [ -f "${aside[0]}" ] || fail "kept aside: ${aside[*]}"
cmp -s "${aside[0]}" "$work/damaged" || fail "the file kept aside is not the damaged one"
expect_stored "a damaged file"
rm -f "${aside[@]}"
launch
main_window "after the file kept aside"
"$close_window" "$window" || fail "could not close the window"
# A second box would hold the program up here.
ends_with 0 "after the file kept aside (told twice?)"
echo "ok: a damaged file is kept aside as $(basename "${aside[0]}") and told once, defaults stored"

# Killed around its save (which comes a few milliseconds after SIGTERM): the file always
# parses, the typed value is old or new, the others are kept.
old=3.5
new_count=0
torn_count=0
for round in $(seq "$kill_rounds"); do
  new=$((100 + round))
  launch
  main_window "round $round"
  retype_focused "$new"
  sleep 0.3
  kill -TERM "$app_pid"
  sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"  # 0 to 10 ms
  kill -KILL "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  compgen -G "$store.tmp-*" >/dev/null && torn_count=$((torn_count + 1))
  got=$("$store_values" "$store" 2>&1) || fail "round $round: the store does not parse: $got"
  boiler=$(awk -F '\t' '$2 == "boiler loss" { print $4 }' <<<"$got")
  case "$boiler" in
    "$old") ;;
    "$new") new_count=$((new_count + 1)) ;;
    *) fail "round $round: boiler loss is '$boiler', neither $old nor $new" ;;
  esac
  expect_stored "round $round" "boiler loss=$boiler"
  compgen -G "$store.corrupt-*" >/dev/null && fail "round $round: the file was found damaged"
  old=$boiler
done
echo "ok: $kill_rounds kills around the save left a whole file each time ($new_count with the new value," \
  "$torn_count killed with a new file half made)"
