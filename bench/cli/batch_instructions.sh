#!/usr/bin/env bash
# Instructions per row of hopvale-calc --batch, counted by callgrind: the difference between runs
# of 2*ROWS and ROWS lines of make_rows.sh KIND (varied unless given), divided by ROWS, so that
# start-up drops out. UNITS (us unless given) is passed as --units.
# Usage: bash bench/cli/batch_instructions.sh path/to/hopvale-calc [ROWS] [KIND] [UNITS]
set -euo pipefail
export LC_ALL=C
calc=${1:?usage: batch_instructions.sh path/to/hopvale-calc [ROWS]}
rows=${2:-20000}
kind=${3:-varied}
units=${4:-us}
command -v valgrind >/dev/null || { echo "batch_instructions.sh: valgrind is missing" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-batch-ir.XXXXXX")
trap 'rm -rf "$work"' EXIT

count() {  # count N: instructions of one run over N varied rows
  bash "$(dirname "$0")/make_rows.sh" "$kind" "$1" >"$work/rows.tsv"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$calc" --batch --units="$units" \
    <"$work/rows.tsv" >/dev/null 2>"$work/cg.log"
  sed -n 's/^summary: //p' "$work/cg.out"
}

one=$(count "$rows")
two=$(count $((2 * rows)))
echo "$kind rows, $units units: $(((two - one) / rows)) instructions per row (callgrind, $rows and $((2 * rows)) rows)"
