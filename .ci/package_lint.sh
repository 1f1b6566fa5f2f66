#!/usr/bin/env bash
# Builds the Debian package from a built folder (RelWithDebInfo, so the .ddeb gets the debug
# symbols) and checks what it ships: lintian on the .deb, desktop-file-validate on the desktop
# entry, appstreamcli on the installed tree (metainfo and its launchable). Any error fails, and
# so does a lintian warning.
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

echo "--- desktop-file-validate"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "--- appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$tree"
# The .ddeb is left out: CPack (3.25) writes its md5sums with build paths and gives it no
# copyright file or changelog of its own.
echo "--- lintian $(basename "$deb")"
lintian --fail-on error,warning --display-info "$deb"
echo "--- package contents"
dpkg-deb -c "$deb" | awk '{ print $6 }'
