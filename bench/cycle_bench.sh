#!/bin/sh
# Run-and-return benchmark: one chosen command's cycle through the start
# batch and back to the menu, against a floor loop, side by side in one run.
# Usage: bench/cycle_bench.sh [-n CYCLES]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
cycles=20

usage() { echo "usage: $0 [-n CYCLES]" >&2; exit 2; }
while getopts n:h opt; do
  case $opt in
    n) cycles=$OPTARG ;;
    *) usage ;;
  esac
done
case $cycles in ''|*[!0-9]*|0) usage ;; esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-cycle.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
. "$bench/prepare.sh"

cc -O2 -o "$scratch/floor" "$bench/floor.c"
if [ ! -x "$zeltik" ] || [ ! -f "$shipped/ZK-RUN.CFG" ] || [ ! -f "$shipped/MENU" ]; then
  echo "bench: build/zeltik or build/shipped/ is missing; nothing to measure" >&2
  exit 1
fi
python3 "$bench/cycle.py" -n "$cycles" --floor "$scratch/floor" --shipped "$shipped" \
  --out "$bench/results/cycle-latest.txt"
echo "bench: results also written to bench/results/cycle-latest.txt" >&2
exit 0
