#!/usr/bin/env bash
# Builds the Debian packages of the last commit once more, in another folder
# (.ci/debian_package.sh), and checks that every .deb comes out byte for byte the same as in
# OUTPUT_FOLDER, where .ci/package_lint.sh has put them. The time stamps come from the
# changelog's latest entry (dpkg-buildpackage's SOURCE_DATE_EPOCH) in both.
# Usage: .ci/reproducible_package.sh OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -S Version)
packages=("$output"/*_"$version"_*.deb)
[ -f "${packages[0]}" ] || { echo "no packages in $output: run .ci/package_lint.sh first"; exit 1; }

again=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-again.XXXXXX")
trap 'rm -rf "$again"' EXIT
bash .ci/debian_package.sh "$again" | sed -n "/^dpkg-buildpackage -b/p"

failed=0
for package in "${packages[@]}"; do
  other=$again/$(basename "$package")
  if cmp -s "$package" "$other"; then
    echo "same bytes: $(basename "$package") ($(stat -c %s "$package") bytes)"
    continue
  fi
  failed=1
  echo "DIFFERENT: $(basename "$package")"
  if command -v diffoscope >/dev/null; then
    diffoscope "$package" "$other" | head -n 60 || true
  elif [ -f "$other" ]; then
    diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$other") | head -n 20 || true
  fi
done
exit $failed
