#!/usr/bin/env bash
# Builds the Debian packages of the last commit with dpkg-buildpackage (.ci/debian_package.sh)
# and checks what they ship: lintian on the .changes (both packages), hardening-check
# (devscripts) on both programs, desktop-file-validate on the desktop entry, appstreamcli on the
# installed tree (metainfo and its launchable). Any error fails, and so does a lintian warning.
# Usage: .ci/package_lint.sh OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/debian_package.sh "$1"
output=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -S Version)
deb=$(echo "$output"/hopvale_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package was built"; exit 1; }
ls "$output"/hopvale-dbgsym_"$version"_*.*deb >/dev/null || { echo "no debug symbol package"; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

# Control-flow protection cannot show: Debian 12's C library start files carry no IBT/SHSTK
# note, so no program linked here has one. hopvale-calc has no call that fortification turns
# into a checking one (see debian/hopvale.lintian-overrides), though it is built with it.
echo "--- hardening-check"
hardening-check --nocfprotection "$tree/usr/bin/hopvale"
hardening-check --nocfprotection --nofortify "$tree/usr/bin/hopvale-calc"
echo "--- desktop-file-validate"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "--- appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$tree"
changes=$(echo "$output"/hopvale_"$version"_*.changes)
echo "--- lintian $(basename "$changes")"
lintian --fail-on error,warning --display-info --show-overrides "$changes"
echo "--- package contents"
dpkg-deb -c "$deb" | awk '{ print $6 }'
