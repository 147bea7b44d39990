#!/bin/sh
# Start-up benchmark: first-frame time and peak RSS of a minimal C program
# (the floor), dialog --menu and ZELTIK, measured side by side in one run.
# Usage: bench/startup_bench.sh [-n RUNS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin bench "n:runs=20" "$@"
bench_build_all

cc -O2 -o "$scratch/floor" "$bench/floor.c"

if [ -x "$zeltik" ] && [ -f "$shipped/ZK-RUN.CFG" ] && [ -f "$shipped/ZELTIK.DAT" ]; then
  python3 "$bench/measure.py" -n "$runs" --floor "$scratch/floor" \
    --zeltik "$zeltik" --zeltik-file "$shipped/ZK-RUN.CFG" --zeltik-file "$shipped/ZELTIK.DAT" \
    --out "$results/latest.txt"
else
  echo "bench: build/zeltik or build/shipped/ is missing; measuring without zeltik" >&2
  python3 "$bench/measure.py" -n "$runs" --floor "$scratch/floor" \
    --out "$results/latest.txt"
fi
bench_wrote "$results/latest.txt"
exit 0
