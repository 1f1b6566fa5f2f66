#!/usr/bin/env bash
# Everything the built program writes to standard error is escaped as hopvale-calc escapes it:
# its own lines (a bad --units, a failed save naming a path) and Qt's (an unknown platform), so
# no control byte (ESC, BEL) and no bidirectional override (U+202E) reaches the terminal raw.
# The cases without a display run first; the failed save needs Xvfb (skipped, 77, without it).
# Usage: program_stderr_test.sh HOPVALE
set -uo pipefail
program=$1
failed=0
early_fail() { echo "FAIL: $*"; failed=1; }

esc=$'\e'
bel=$'\a'
rlo=$'\xe2\x80\xae'  # U+202E RIGHT-TO-LEFT OVERRIDE
hostile="${esc}]0;pwn${bel}${rlo}gpj.exe"
escaped='\x1b]0;pwn\x07\xe2\x80\xaegpj.exe'

# Whether the file holds none of the raw bytes above.
clean() {
  ! grep -q "[$esc$bel]" "$1" && ! grep -qF "$rlo" "$1"
}

# Runs the program without a display: stderr_of WANT_STATUS ARGUMENTS...; WANT_STATUS empty
# for any failure. Checks that stderr says something and holds no raw byte above; its text in
# told.
stderr_of() {
  local want=$1 err
  shift
  err=$(mktemp)
  # The subshell's own stderr: bash's note of Qt's abort is no output of the program.
  (
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    LC_ALL=C.UTF-8 timeout 20 "$program" "$@" >/dev/null 2>"$err"
  ) 2>/dev/null
  local got=$?
  told=$(cat -v "$err")
  if [ -n "$want" ] && [ "$got" -ne "$want" ]; then
    early_fail "hopvale $1: exit status $got, wanted $want: $told"
  elif [ -z "$want" ] && { [ "$got" -eq 0 ] || [ "$got" -eq 124 ]; }; then
    early_fail "hopvale $1: exit status $got, wanted a failure: $told"
  elif ! [ -s "$err" ]; then
    early_fail "hopvale $1: nothing on stderr"
  elif ! clean "$err"; then
    early_fail "hopvale $1: raw control bytes on stderr: $told"
  fi
  told=$(cat "$err")
  rm -f "$err"
}

stderr_of 2 "--units=$hostile"
if [ "$told" = "hopvale: --units takes 'us' or 'metric', not '$escaped'" ]; then
  echo "ok: a bad --units is shown escaped"
else
  early_fail "--units: stderr: $told"
fi
# Qt's own messages: the unknown platform plugin is named, and Qt ends the program. (Qt takes
# ";" as a separator there, and reads the name as Latin-1: U+202E comes out as three other
# characters, one of them a C1 control.)
stderr_of "" -platform "${esc}[31m${bel}${rlo}gpj.exe"
if [[ "$told" == *'"\x1b[31m\x07'*'gpj.exe"'* ]]; then
  echo "ok: Qt's messages are escaped"
else
  early_fail "-platform: Qt's message: $told"
fi

# Without Xvfb the common part skips the rest; what ran above still counts.
command -v Xvfb >/dev/null || [ "$failed" -eq 0 ] || exit 1
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"

# A settings folder whose path holds the hostile text; a folder where the lock file should be
# makes the save fail, and SIGTERM has it told on stderr.
export XDG_CONFIG_HOME="$work/$hostile"
folder="$XDG_CONFIG_HOME/hopvale"
store="$folder/HKEY_CURRENT_USER.reg"
mkdir -p "$folder" "$store.lock"
chmod 700 "$folder"
launch
main_window "a failed save in a hostile path"
kill -TERM "$app_pid"
ends_with 1 "SIGTERM with a failed save"
clean "$work/stderr" || fail "raw control bytes on stderr: $(cat -v "$work/stderr")"
want="hopvale: Failed to save the settings in '$work/$escaped/hopvale/HKEY_CURRENT_USER.reg.lock': Is a directory."
grep -qxF "$want" "$work/stderr" || fail "stderr: $(cat -v "$work/stderr")"
echo "ok: a failed save names its path escaped on stderr"
[ "$failed" -eq 0 ] || fail "the cases without a display failed"
