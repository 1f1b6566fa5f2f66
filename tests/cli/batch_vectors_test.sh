#!/bin/sh
# Runs hopvale-calc's three batches in both unit systems over the seeded rows of tests/vectors and
# compares standard output, standard error and the exit status byte for byte with the answers kept
# in tests/vectors/expected: brewers' scripts read these rows, so no change may move a byte.
# Usage: batch_vectors_test.sh HOPVALE-CALC VECTORS-DIR [--write]
#   --write keeps the program's answers as the expected ones (only for a deliberate change).
set -u
calc=$1
vectors=$2
write=${3:-}
expected=$vectors/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The system's decimal mark is '.' here: the rows are written with it.
LC_ALL=C
export LC_ALL
failed=0

# case NAME INPUT ARGS...
run_case() {
  name=$1
  input=$vectors/$2
  shift 2
  "$calc" "$@" <"$input" >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
  for part in out err status; do
    if [ "$write" = --write ]; then
      mkdir -p "$expected"
      cp "$work/$name.$part" "$expected/$name.$part"
    elif ! cmp -s "$expected/$name.$part" "$work/$name.$part"; then
      echo "$name: standard $part differs from $expected/$name.$part (hopvale-calc $*):"
      diff "$expected/$name.$part" "$work/$name.$part" | head -n 20
      failed=1
    fi
  done
}

run_case volumes-us batch_inputs.tsv --batch
run_case volumes-metric batch_inputs.tsv --batch --units=metric
run_case mash-us mash_batch_inputs.tsv mash --batch
run_case mash-metric mash_batch_inputs.tsv mash --batch --units=metric
run_case mash-metric-rows mash_batch_inputs_metric.tsv mash --batch --units=metric
run_case chemistry-us water_batch_inputs.tsv water --batch
run_case chemistry-metric water_batch_inputs.tsv water --batch --units=metric
run_case chemistry-main-inputs water_batch_inputs.tsv water --batch --grain-bill=12 --batch-size=6
exit $failed
