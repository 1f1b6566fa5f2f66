#!/usr/bin/env bash
# The manual pages as man shows them (groff -man -Tutf8): the copyright notice one line a line
# in both pages, and each example of hopvale-calc(1) a line of its own.
# Usage: man_pages_test.sh MAN_FOLDER (holding hopvale.1.gz and hopvale-calc.1.gz)
set -uo pipefail
folder=$1
command -v groff >/dev/null || { echo "SKIP: groff is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The page as a terminal shows it, without bold and underlining, hyphens and minus signs as
# ASCII and blanks at the line ends dropped.
render() {
  zcat "$folder/$1.1.gz" | COLUMNS=80 groff -man -Tutf8 -P-cbou 2>&1 |
    sed -e 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' -e 's/[[:space:]]*$//'
}

# The lines of the section called $2 (up to the next heading) in the rendered page $1.
section() {
  awk -v name="$2" '/^[A-Z]/ { inside = ($0 == name); next } inside' "$1"
}

for page in hopvale hopvale-calc; do
  render "$page" >"$work/$page.rendered" || fail "$page: groff failed"
  section "$work/$page.rendered" COPYRIGHT | sed -e 's/^ *//' -e '/^$/d' >"$work/$page.copyright"
  expected=$'Copyright © 2026 The Hopvale authors.\nLicense GPLv3+: GNU GPL version 3 or later\n<https://gnu.org/licenses/gpl.html>.\nThis is free software: you are free to change and redistribute it.\nThere is NO WARRANTY, to the extent permitted by law.'
  [ "$(cat "$work/$page.copyright")" = "$expected" ] ||
    fail "$page(1): COPYRIGHT reads: $(cat "$work/$page.copyright")"
  echo "ok: $page(1) COPYRIGHT"
done

section "$work/hopvale-calc.rendered" EXAMPLES | sed -e 's/^ *//' >"$work/examples"
grep -qx 'hopvale-calc --grain-bill=22.05 --tsv' "$work/examples" ||
  fail "hopvale-calc(1): the TSV example is not a line of its own: $(cat "$work/examples")"
grep -qx "printf '10.0\\\\t0\\\\t4\\\\t3.5\\\\t2\\\\t10\\\\t1.75\\\\t22.0\\\\t1.33\\\\t150\\\\t75\\\\n' | hopvale-calc --batch" \
  "$work/examples" ||
  fail "hopvale-calc(1): the batch example is not a line of its own: $(cat "$work/examples")"
echo "ok: hopvale-calc(1) EXAMPLES"
exit $failed
