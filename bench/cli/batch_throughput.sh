#!/usr/bin/env bash
# Times the built hopvale-calc --batch on generated files of ROWS lines (default 1000000): the
# window's default inputs on every line (in the units asked for), and varied inputs; prints rows
# per second for each. UNITS: us (the default) or metric, passed as --units.
# Usage: bash bench/cli/batch_throughput.sh path/to/hopvale-calc [ROWS] [UNITS]
set -euo pipefail
export LC_ALL=C
calc=${1:?usage: batch_throughput.sh path/to/hopvale-calc [ROWS]}
rows=${2:-1000000}
units=${3:-us}
work=$(mktemp -d "${TMPDIR:-/tmp}/hopvale-batch.XXXXXX")
trap 'rm -rf "$work"' EXIT

here=$(dirname "$0")
if [ "$units" = metric ]; then
  bash "$here/make_rows.sh" metric "$rows" >"$work/default.tsv"
else
  bash "$here/make_rows.sh" default "$rows" >"$work/default.tsv"
fi
bash "$here/make_rows.sh" varied "$rows" >"$work/varied.tsv"

# Both wall-clock and CPU time (user + system) are shown: on a shared machine the CPU figure is
# the one that says what a free core would do.
for kind in default varied; do
  /usr/bin/time -f "%e %U %S" -o "$work/$kind.time" "$calc" --batch --units="$units" <"$work/$kind.tsv" \
    >"$work/$kind.out"
  lines=$(wc -l <"$work/$kind.out")
  read -r wall user sys <"$work/$kind.time"
  awk -v k="$kind" -v units="$units" -v n="$lines" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { c = u + s; printf "%-8s %s %d rows: %.2f s wall, %.0f rows/s; %.2f s CPU, %.0f rows/s\n", k, units, n, w, n / w, c, n / c }'
done
