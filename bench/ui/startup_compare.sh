#!/usr/bin/env bash
# Start-up to first paint and peak memory: hopvale's own start path against a blank Qt window
# with as many widgets, each started RUNS times (default 15) under a private Xvfb.
# Usage: startup_compare.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-15}
work=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

measure() {
  local exe=$1 name=$2 arg=${3:-}
  : >"$work/$name"
  for _ in $(seq "$runs"); do
    HOPVALE_BENCH_LAUNCH_NS=$(date +%s%N) "$exe" $arg >>"$work/$name" 2>/dev/null
  done
  local paint rss
  paint=$(sed -n 's/.*first_paint_us=\([0-9]*\).*/\1/p' "$work/$name" | median)
  rss=$(sed -n 's/.*maxrss_kib=\([0-9]*\).*/\1/p' "$work/$name" | median)
  echo "$name first_paint_ms=$(awk -v u="$paint" 'BEGIN{printf "%.1f", u/1000}') peak_rss_mib=$(awk -v k="$rss" 'BEGIN{printf "%.1f", k/1024}')"
  echo "$paint $rss" >"$work/$name.median"
}

measure "$build/bench/ui/blank_window_bench" blank
measure "$build/bench/ui/blank_window_bench" same-kinds kinds
measure "$build/bench/ui/hopvale_start_bench" hopvale
read -r hop_us hop_kib <"$work/hopvale.median"
for yardstick in blank same-kinds; do
  read -r base_us base_kib <"$work/$yardstick.median"
  awk -v h="$hop_us" -v b="$base_us" -v hk="$hop_kib" -v bk="$base_kib" -v y="$yardstick" 'BEGIN {
    printf "against %s: start-up ratio %.2f (goal <= 1.25), extra peak memory %.1f MiB (goal <= 5)\n",
           y, h / b, (hk - bk) / 1024 }'
done
