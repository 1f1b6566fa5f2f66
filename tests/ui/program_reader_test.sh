#!/usr/bin/env bash
# The Mash Schedule and Water Chemistry windows of the built program as a screen reader reads
# them: through the AT-SPI tree (reader_tree.py, over python3-pyatspi), under a private X server
# with openbox and a session D-Bus of its own, once in US units and once in metric. Skips (77)
# only where Xvfb, dbus-run-session, the AT-SPI bus (at-spi2-core) or python3-pyatspi is missing.
# Usage: program_reader_test.sh HOPVALE CLOSE_WINDOW
set -uo pipefail
python=/usr/bin/python3
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate
done
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is missing"; exit 77; }
[ -n "$launcher" ] || { echo "SKIP: at-spi2-core is missing"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing"; exit 77; }
# A session bus of our own, which starts the accessibility bus when the tree is first asked for;
# and a runtime folder of our own, where that bus puts its socket (by default one path for all
# the user's sessions, which another test's bus would take or remove).
if [ -z "${HOPVALE_READER_BUS:-}" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  XDG_RUNTIME_DIR=$runtime HOPVALE_READER_BUS=1 dbus-run-session -- "$0" "$@" \
    2> >(grep -v 'fd limit' >&2)
  status=$?
  rm -rf "$runtime"
  exit $status
fi
program=$1
close_window=$2
screen_size=1366x768
# shellcheck source=tests/ui/program_test_common.sh
source "$(dirname "$0")/program_test_common.sh"
start_window_manager
# Qt serves the tree whether or not a screen reader has said it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

for units in us metric; do
  # Each run from a first start: the faults the run before typed are kept in its store.
  export XDG_CONFIG_HOME="$work/config-$units"
  launch --units=$units --mash-schedule --water-chemistry
  main_window "$units"
  timeout 180 "$python" "$(dirname "$0")/reader_tree.py" "$app_pid" "$units" ||
    fail "the companions in $units units, read through AT-SPI"
  "$close_window" "$window" || fail "could not close the main window"
  ends_with 0 "closing the main window in $units units"
  echo "ok: both companions read through AT-SPI in $units units"
done
