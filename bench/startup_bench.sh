#!/bin/sh
# Start-up benchmark: first-frame time and peak RSS of a minimal C program
# (the floor), dialog --menu and ZELTIK, measured side by side in one run.
# Usage: bench/startup_bench.sh [-n RUNS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
runs=20

usage() { echo "usage: $0 [-n RUNS]" >&2; exit 2; }
while getopts n:h opt; do
  case $opt in
    n) runs=$OPTARG ;;
    *) usage ;;
  esac
done
case $runs in ''|*[!0-9]*|0) usage ;; esac

# dialog and python3 are the only extra needs; go on without a missing
# dialog rather than fail, since the other figures still mean something.
"$root/scripts/setup.sh" --bench || echo "bench: setup failed; measuring what is installed" >&2
command -v python3 >/dev/null 2>&1 || { echo "bench: python3 is needed" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM

cc -O2 -o "$scratch/floor" "$bench/floor.c"

# The full build also builds the tests; if only they fail, the program
# itself may still be fine, so build that target alone before giving up.
zeltik="$root/build/zeltik"
echo "bench: building ZELTIK (scripts/build.sh)" >&2
if ! "$root/scripts/build.sh" >"$scratch/build.log" 2>&1; then
  echo "bench: scripts/build.sh failed (log tail below); trying the zeltik target alone" >&2
  tail -n 5 "$scratch/build.log" >&2
  cmake --build "$root/build" --target zeltik >"$scratch/build-zeltik.log" 2>&1 ||
    echo "bench: the zeltik target does not build either; an existing build/zeltik may be stale" >&2
fi
shipped="$root/build/shipped"
mkdir -p "$bench/results"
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
