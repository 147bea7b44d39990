#!/bin/sh
# Idle benchmark: CPU time, wake-ups and bytes written per clock tick and per
# Down key of ZELTIK idling on its main screen in an 80x25 pty.
# Usage: bench/idle_bench.sh [-s SECONDS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin idle "s:seconds=10" "$@"
bench_build_all
# The cell figures rest on the screen model; do not report them if it is off.
python3 "$bench/vtscreen.py" >/dev/null

if [ ! -x "$zeltik" ] || [ ! -f "$shipped/ZK-RUN.CFG" ] || [ ! -f "$shipped/ZELTIK.DAT" ]; then
  echo "bench: build/zeltik or build/shipped/ is missing; nothing to measure" >&2
  exit 1
fi
python3 "$bench/idle.py" --zeltik "$zeltik" --seconds "$seconds" \
  --file "$shipped/ZK-RUN.CFG" --file "$shipped/ZELTIK.DAT" \
  --out "$results/idle-latest.txt"
bench_wrote "$results/idle-latest.txt"
exit 0
