#!/usr/bin/env bash
# hopvale --help and --version print and exit 0 with no display at all (Qt never starts), the
# first of them wins, other arguments are ignored, and a failed write is not reported as success.
set -uo pipefail
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# arguments | exit code | first line of standard output
cases=(
  "--version|0|hopvale $version"
  "--help|0|Usage: hopvale [--help | --version]"
  "-style fusion --version -reverse|0|hopvale $version"
  "--version --help|0|hopvale $version"
  "--help --version|0|Usage: hopvale [--help | --version]"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args code first <<<"$row"
  # shellcheck disable=SC2086
  timeout 20 "$program" $args >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" -eq "$code" ] || fail "hopvale $args: exit code $got: $(cat "$work/err")"
  [ "$(head -n 1 "$work/out")" = "$first" ] || fail "hopvale $args: first line '$(head -n 1 "$work/out")'"
  [ -s "$work/err" ] && fail "hopvale $args wrote to standard error: $(cat "$work/err")"
  echo "ok: hopvale $args"
done

timeout 20 "$program" --version >"$work/version"
grep -qx 'License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.' \
  "$work/version" || fail "--version names no licence"
timeout 20 "$program" --help >"$work/help"
grep -q '^  --version ' "$work/help" || fail "--help lists no --version"
awk 'length > 79 { exit 1 }' "$work/help" || fail "--help has a line longer than 79 characters"

if [ -w /dev/full ]; then
  timeout 20 "$program" --help >/dev/full 2>"$work/err"
  got=$?
  [ "$got" -eq 1 ] || fail "--help into a full disk: exit code $got"
  grep -q 'cannot write' "$work/err" || fail "--help into a full disk: no message"
  echo "ok: --help into a full disk"
fi
exit $failed
