#!/bin/bash
# Runs every bundled example, regression input and fuzz seed with two korva programs and compares
# their report, plot and message files and their exit lines byte for byte, the date line of the
# report masked. For changes that must leave every result as it was (speed work, refactoring):
#
#   bash scripts/compare_outputs.sh OLD_KORVA NEW_KORVA
#
# Prints the number of inputs and files compared; exits 1 when any file differs.
set -u
if [ $# -ne 2 ]; then
  echo "usage: bash scripts/compare_outputs.sh OLD_KORVA NEW_KORVA" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs under names of their own in one folder: the report names the input's folder, so both
# programs must read the same paths.
mkdir -p "$work/in"
for f in "$root"/examples/*.inp; do cp "$f" "$work/in/example_$(basename "$f")"; done
for f in "$root"/tests/regressions/*; do cp "$f" "$work/in/regression_$(basename "$f" .inp).inp"; done
for f in "$root"/fuzz/seeds/*; do cp "$f" "$work/in/seed_$(basename "$f").inp"; done

run_all() {
  local korva=$1 into=$2
  rm -rf "$work/out"
  mkdir -p "$work/out"
  for f in "$work"/in/*.inp; do
    local stem
    stem=$(basename "$f" .inp)
    (cd "$work" && timeout 120 "$korva" "$f" -o "$work/out" >"$work/out/$stem.exit" 2>&1
     echo "status $?" >>"$work/out/$stem.exit")
  done
  for f in "$work"/out/*.out; do sed -i -E 's/^( *Date:  ).*$/\1<date>/' "$f"; done
  mv "$work/out" "$into"
}

run_all "$old" "$work/old"
run_all "$new" "$work/new"
inputs=$(ls "$work"/in | wc -l)
files=$(ls "$work"/old | wc -l)
if diff -r "$work/old" "$work/new" >"$work/diff.txt"; then
  echo "identical: $inputs inputs, $files files (report, plot, message, exit line)"
  exit 0
fi
grep "^diff " "$work/diff.txt" | sed "s|.*/new/||" | head -40
head -20 "$work/diff.txt"
echo "DIFFERENT: $(grep -c '^diff ' "$work/diff.txt") of $files files differ" >&2
exit 1
