#!/usr/bin/env bash
# Builds the Debian packages once more from the same commit in another folder (the README's
# package build: RelWithDebInfo, no tests or benchmarks) and checks that the .deb and the .ddeb
# come out byte for byte the same as those of the given built folder, whose packages
# .ci/package_lint.sh has made. The time stamps come from the last commit in both, so the
# folder must hold the commit's files unchanged.
# Usage: .ci/reproducible_package.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
deb=$(echo "$build"/hopvale_*.deb)
ddeb=$(echo "$build"/hopvale-dbgsym_*.ddeb)
[ -f "$deb" ] && [ -f "$ddeb" ] || { echo "no packages in $build: run .ci/package_lint.sh first"; exit 1; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "the working tree differs from the last commit: the packages cannot match"
  exit 1
fi

other=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-again.XXXXXX")
trap 'rm -rf "$other"' EXIT
git archive --format=tar HEAD | tar -x -C "$other"
# Outside a repository the build takes its time stamp from here, as a packager would give it.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
cmake -S "$other" -B "$other/build/package" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOPVALE_BUILD_TESTS=OFF -DHOPVALE_BUILD_BENCH=OFF >/dev/null
cmake --build "$other/build/package" -j2 >/dev/null
(cd "$other/build/package" && cpack -G DEB >/dev/null)

failed=0
for package in "$deb" "$ddeb"; do
  again=$other/build/package/$(basename "$package")
  if cmp -s "$package" "$again"; then
    echo "same bytes: $(basename "$package") ($(stat -c %s "$package") bytes)"
    continue
  fi
  failed=1
  echo "DIFFERENT: $(basename "$package")"
  if command -v diffoscope >/dev/null; then
    diffoscope "$package" "$again" | head -n 60 || true
  else
    diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$again") | head -n 20 || true
  fi
done
exit $failed
