#!/usr/bin/env bash
# Runs per second of the korva command on a batch: COUNT copies of the main example through
# `korva DIR -j JOBS` (outputs written beside the copies, in memory-backed storage if there is any).
#   bash bench/batch_throughput.sh [COUNT] [JOBS]     (after the build: build/korva)
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-10000}"
jobs="${2:-2}"
base=/dev/shm
[ -d "$base" ] || base="${TMPDIR:-/tmp}"
dir="$(mktemp -d "$base/korva-batch.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
for i in $(seq 1 "$count"); do cp examples/soft_clay_elastic_pile.inp "$dir/run$i.inp"; done
start=$(date +%s.%N)
./build/korva "$dir" -j "$jobs" >/dev/null
end=$(date +%s.%N)
python3 -c "import sys; n=$count; t=$end-$start; print(f'{n} runs with -j $jobs in {t:.2f} s: {n/t:.0f} runs/s')"
