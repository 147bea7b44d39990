#!/bin/sh
# Idle benchmark: CPU time, wake-ups and bytes written per clock tick and per
# Down key of ZELTIK idling on its main screen in an 80x25 pty.
# Usage: bench/idle_bench.sh [-s SECONDS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
seconds=10

usage() { echo "usage: $0 [-s SECONDS]" >&2; exit 2; }
while getopts s:h opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    *) usage ;;
  esac
done
case $seconds in ''|*[!0-9]*|0) usage ;; esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-idle.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
. "$bench/prepare.sh"
# The cell figures rest on the screen model; do not report them if it is off.
python3 "$bench/vtscreen.py" >/dev/null

if [ ! -x "$zeltik" ] || [ ! -f "$shipped/ZK-RUN.CFG" ] || [ ! -f "$shipped/ZELTIK.DAT" ]; then
  echo "bench: build/zeltik or build/shipped/ is missing; nothing to measure" >&2
  exit 1
fi
python3 "$bench/idle.py" --zeltik "$zeltik" --seconds "$seconds" \
  --file "$shipped/ZK-RUN.CFG" --file "$shipped/ZELTIK.DAT" \
  --out "$bench/results/idle-latest.txt"
echo "bench: results also written to bench/results/idle-latest.txt" >&2
exit 0
