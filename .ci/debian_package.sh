#!/usr/bin/env bash
# Builds the Debian binary packages (hopvale and hopvale-dbgsym) of the last commit as a
# distribution would: dpkg-buildpackage -us -uc -b on a clean copy of the commit in a new
# folder, and puts the .deb files, the .buildinfo and the .changes into OUTPUT_FOLDER. The
# tests are left out (DEB_BUILD_OPTIONS=nocheck) unless DEB_BUILD_OPTIONS says otherwise: CI
# has run them already on the same commit.
# Usage: .ci/debian_package.sh OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p "$1"
output=$(cd "$1" && pwd)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: the packages are built from the last commit, without the working tree's changes"
fi

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
git archive --format=tar --prefix="hopvale-$upstream/" HEAD | tar -x -C "$work"

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck}
start=$(date +%s)
(cd "$work/hopvale-$upstream" && dpkg-buildpackage -us -uc -b -j2 >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log" >&2
  echo "dpkg-buildpackage failed" >&2
  exit 1
}
echo "dpkg-buildpackage -b (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS): $(($(date +%s) - start)) s"
rm -f "$output"/hopvale*_"$version"_*
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$output"/
ls "$output"
