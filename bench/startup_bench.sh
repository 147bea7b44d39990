#!/bin/sh
# Start-up benchmark: first-frame time and peak RSS of a minimal C program
# (the floor), the same frame through ncursesw, dialog --menu and ZELTIK,
# measured side by side in one run.
# Usage: bench/startup_bench.sh [-n RUNS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin bench "n:runs=20" "$@"
bench_build_all

cc -O2 -o "$scratch/floor" "$bench/floor.c"
set -- --floor "$scratch/floor"
bench_build_ncurses_floor
[ -z "$ncurses_floor" ] || set -- "$@" --ncurses-floor "$ncurses_floor"

if [ -x "$zeltik" ] && [ -f "$shipped/ZK-RUN.CFG" ] && [ -f "$shipped/ZELTIK.DAT" ]; then
  set -- "$@" --zeltik "$zeltik" --zeltik-file "$shipped/ZK-RUN.CFG" --zeltik-file "$shipped/ZELTIK.DAT"
else
  echo "bench: build/zeltik or build/shipped/ is missing; measuring without zeltik" >&2
fi
python3 "$bench/measure.py" -n "$runs" "$@" --out "$results/latest.txt"
bench_wrote "$results/latest.txt"
exit 0
