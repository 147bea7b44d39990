#!/bin/sh
# Start-up benchmark: first-frame time and peak RSS of a minimal C program
# (the floor), dialog --menu and ZELTIK, measured side by side in one run.
# Usage: bench/startup_bench.sh [-n RUNS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
runs=20

usage() { echo "usage: $0 [-n RUNS]" >&2; exit 2; }
while getopts n:h opt; do
  case $opt in
    n) runs=$OPTARG ;;
    *) usage ;;
  esac
done
case $runs in ''|*[!0-9]*|0) usage ;; esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
. "$bench/prepare.sh"

cc -O2 -o "$scratch/floor" "$bench/floor.c"

if [ -x "$zeltik" ] && [ -f "$shipped/ZK-RUN.CFG" ] && [ -f "$shipped/ZELTIK.DAT" ]; then
  python3 "$bench/measure.py" -n "$runs" --floor "$scratch/floor" \
    --zeltik "$zeltik" --zeltik-file "$shipped/ZK-RUN.CFG" --zeltik-file "$shipped/ZELTIK.DAT" \
    --out "$bench/results/latest.txt"
else
  echo "bench: build/zeltik or build/shipped/ is missing; measuring without zeltik" >&2
  python3 "$bench/measure.py" -n "$runs" --floor "$scratch/floor" \
    --out "$bench/results/latest.txt"
fi
echo "bench: results also written to bench/results/latest.txt" >&2
exit 0
