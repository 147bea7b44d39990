#!/bin/sh
# Run-and-return benchmark: one chosen command's cycle through the start
# batch and back to the menu, against a floor loop, side by side in one run.
# Usage: bench/cycle_bench.sh [-n CYCLES]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin cycle "n:cycles=20" "$@"
bench_build_all

cc -O2 -o "$scratch/floor" "$bench/floor.c"
if [ ! -x "$zeltik" ] || [ ! -f "$shipped/ZK-RUN.CFG" ] || [ ! -f "$shipped/MENU" ]; then
  echo "bench: build/zeltik or build/shipped/ is missing; nothing to measure" >&2
  exit 1
fi
set -- --floor "$scratch/floor" --shipped "$shipped"
# The protocol's own floor: the ncursesw floor, linked as zeltik is, and for
# the interpreter a program that ends at once, static as zkcmd is.
bench_build_ncurses_floor
if [ -n "$ncurses_floor" ]; then
  cc -O2 -static -o "$scratch/start-only" "$bench/floor.c" 2>/dev/null ||
    cc -O2 -o "$scratch/start-only" "$bench/floor.c"
  set -- "$@" --ncurses-floor "$ncurses_floor" --start-only "$scratch/start-only"
fi
python3 "$bench/cycle.py" -n "$cycles" "$@" --out "$results/cycle-latest.txt"
bench_wrote "$results/cycle-latest.txt"
exit 0
