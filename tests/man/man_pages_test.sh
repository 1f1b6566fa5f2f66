#!/usr/bin/env bash
# The manual pages as man shows them (groff -man -Tutf8): the copyright notice one line a line
# in both pages, EXIT STATUS a section of its own with each status a paragraph, every example
# command of a program's --help a line of its own under EXAMPLES, and the two kinds of output of
# hopvale-calc(1) separate paragraphs. The sections of the windows beside the main one and of the
# subcommands (hopvale-calc mash, chemistry) are there, name no option their program lacks, and their
# --help's examples are under EXAMPLES too.
# Usage: man_pages_test.sh MAN_FOLDER HOPVALE HOPVALE_CALC (the folder holding hopvale.1.gz and
# hopvale-calc.1.gz, and the programs they were made from)
set -uo pipefail
folder=$1
declare -A programs=([hopvale]=$2 [hopvale-calc]=$3)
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

# Lines ending in " \\" joined to the next one, as a shell reads them.
joined() {
  sed -e ':more' -e '/ \\$/ { N; s/ \\\n */ /; b more' -e '}'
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

for page in hopvale hopvale-calc; do
  rendered=$work/$page.rendered
  # help2man leaves a paragraph it has no section for where it stands: under DESCRIPTION.
  grep -q '^EXIT STATUS$' "$rendered" || fail "$page(1): no EXIT STATUS section"
  section "$rendered" DESCRIPTION | grep -Eqi '^ *\*?exit status' &&
    fail "$page(1): the exit status is told under DESCRIPTION"
  for status in 0 1 2; do
    section "$rendered" 'EXIT STATUS' | grep -Eq "^ +$status +[a-z]" ||
      fail "$page(1): EXIT STATUS has no paragraph of status $status"
  done
  echo "ok: $page(1) EXIT STATUS"

  # Each command under "Examples:" in --help (up to the next blank line), as man shows it; a
  # command continued over lines (a trailing backslash) is one line here.
  "${programs[$page]}" --help | sed -n '/^Examples:$/,/^$/ { /^  /s/^ *//p }' >"$work/commands"
  section "$rendered" EXAMPLES | sed -e 's/^ *//' | joined >"$work/examples"
  while IFS= read -r command; do
    grep -qxF -- "$command" "$work/examples" ||
      fail "$page(1): the example '$command' is not a line of its own under EXAMPLES"
  done <"$work/commands"
  [ "$page" = hopvale ] || [ -s "$work/commands" ] || fail "$page --help shows no \"Examples:\""
  echo "ok: $page(1) EXAMPLES ($(wc -l <"$work/commands") commands)"
  cp "$work/examples" "$work/examples.$page"
done

# The sections beside --help's own: each names only options its program takes (a placeholder
# such as --mash-SALT is no option), and each example of a subcommand's --help ("Example:") is a
# line of its own under EXAMPLES.
options() { grep -oE -- '--[a-zA-Z][a-zA-Z0-9-]*' | grep -v '[A-Z]' | sort -u; }
check_section() {
  local page=$1 name=$2
  shift 2
  section "$work/$page.rendered" "$name" >"$work/section"
  [ -s "$work/section" ] || { fail "$page(1): no $name section"; return; }
  "$@" --help | options >"$work/known"
  options <"$work/section" | comm -23 - "$work/known" >"$work/unknown"
  [ -s "$work/unknown" ] && fail "$page(1): $name names options '$*' lacks: $(tr '\n' ' ' <"$work/unknown")"
  echo "ok: $page(1) $name"
}
check_section hopvale 'WINDOWS BESIDE THE MAIN ONE' "${programs[hopvale]}"
for sub in mash chemistry; do
  title=$([ $sub = mash ] && echo 'MASH SCHEDULE' || echo 'WATER CHEMISTRY')
  check_section hopvale-calc "$title" "${programs[hopvale-calc]}" $sub
  "${programs[hopvale-calc]}" $sub --help | sed -n '/^Examples\{0,1\}:$/,/^$/ { /^  /s/^ *//p }' |
    joined >"$work/commands"
  [ -s "$work/commands" ] || fail "hopvale-calc $sub --help shows no \"Example:\""
  while IFS= read -r command; do
    grep -qxF -- "$command" "$work/examples.hopvale-calc" ||
      fail "hopvale-calc(1): the example '$command' is not a line of its own under EXAMPLES"
  done <"$work/commands"
  echo "ok: hopvale-calc(1) EXAMPLES of $sub ($(wc -l <"$work/commands") commands)"
done

# The table and --tsv each begin a paragraph (help2man joined them when --tsv stood on the line
# after the table's text).
section "$work/hopvale-calc.rendered" DESCRIPTION >"$work/description"
grep -Eq '^ +table \(default\)$' "$work/description" ||
  fail "hopvale-calc(1): the table's output is no paragraph of its own"
grep -Eq '^ +--tsv +one +"ControlName<TAB>text" +line' "$work/description" ||
  fail "hopvale-calc(1): the --tsv output is no paragraph of its own"
echo "ok: hopvale-calc(1) output paragraphs"
exit $failed
