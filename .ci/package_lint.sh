#!/usr/bin/env bash
# Builds the Debian package from a built folder (RelWithDebInfo, so the .ddeb gets the debug
# symbols) and checks what it ships: lintian on the .deb, hardening-check (devscripts) on both
# programs, desktop-file-validate on the desktop entry, appstreamcli on the installed tree
# (metainfo and its launchable). Any error fails, and so does a lintian warning.
# Usage: .ci/package_lint.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
rm -f "$build"/hopvale_*.deb "$build"/hopvale-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/hopvale_*.deb)
[ -f "$deb" ] || { echo "no package was built"; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

# Control-flow protection cannot show: Debian 12's C library start files carry no IBT/SHSTK
# note, so no program linked here has one. hopvale-calc has no call that fortification turns
# into a checking one (see packaging/lintian/hopvale), though it is built with it.
echo "--- hardening-check"
hardening-check --nocfprotection "$tree/usr/bin/hopvale"
hardening-check --nocfprotection --nofortify "$tree/usr/bin/hopvale-calc"
echo "--- desktop-file-validate"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "--- appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$tree"
ddeb=$(echo "$build"/hopvale-dbgsym_*.ddeb)
[ -f "$ddeb" ] || { echo "no debug symbol package was built"; exit 1; }
echo "--- lintian $(basename "$deb") $(basename "$ddeb")"
lintian --fail-on error,warning --display-info "$deb" "$ddeb"
echo "--- package contents"
dpkg-deb -c "$deb" | awk '{ print $6 }'
