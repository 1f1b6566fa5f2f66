#!/usr/bin/env bash
# Prints N batch input lines (default 1000000): "default", the window's initial inputs on every
# line, "metric", its initial inputs in metric units, or "varied", plausible brewing inputs with
# two decimals from a fixed seed (plausible in either system).
# Usage: bash bench/cli/make_rows.sh default|metric|varied [N]
set -euo pipefail
export LC_ALL=C
kind=${1:?usage: make_rows.sh default|metric|varied [N]}
rows=${2:-1000000}
case $kind in
  default)
    awk -v n="$rows" 'BEGIN { for (i = 0; i < n; i++) print "10.0\t0\t4\t3.5\t2\t10\t1.75\t22.0\t1.33\t150\t75" }'
    ;;
  metric)
    awk -v n="$rows" 'BEGIN { for (i = 0; i < n; i++) print "37.85\t0\t3.79\t3.31\t2\t10\t1.66\t9.98\t2.77\t65.6\t23.9" }'
    ;;
  varied)
    awk -v n="$rows" 'BEGIN {
      srand(7)
      split("30 4 8 8 3 15 5 50 2.5 170 90", scale, " ")
      for (i = 0; i < n; i++) {
        line = ""
        for (f = 1; f <= 11; f++) line = line (f > 1 ? "\t" : "") sprintf("%.2f", rand() * scale[f])
        print line
      }
    }'
    ;;
  *)
    echo "make_rows.sh: default, metric or varied, not $kind" >&2
    exit 2
    ;;
esac
