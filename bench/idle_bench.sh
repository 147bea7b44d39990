#!/bin/sh
# Idle benchmark: CPU time, wake-ups and bytes written per clock tick and per
# Down key of ZELTIK idling on its main screen in an 80x25 pty.
# Usage: bench/idle_bench.sh [-s SECONDS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
seconds=10

usage() { echo "usage: $0 [-s SECONDS]" >&2; exit 2; }
while getopts s:h opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    *) usage ;;
  esac
done
case $seconds in ''|*[!0-9]*|0) usage ;; esac

"$root/scripts/setup.sh" --bench || echo "bench: setup failed; measuring with what is installed" >&2
command -v python3 >/dev/null 2>&1 || { echo "bench: python3 is needed" >&2; exit 1; }
# The cell figures rest on the screen model; do not report them if it is off.
python3 "$bench/vtscreen.py" >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-idle.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM

# As in startup_bench.sh: failing tests must not stop the program's build.
echo "bench: building ZELTIK (scripts/build.sh)" >&2
if ! "$root/scripts/build.sh" >"$scratch/build.log" 2>&1; then
  echo "bench: scripts/build.sh failed (log tail below); trying the zeltik target alone" >&2
  tail -n 5 "$scratch/build.log" >&2
  cmake --build "$root/build" --target zeltik >"$scratch/build-zeltik.log" 2>&1 ||
    echo "bench: the zeltik target does not build either; an existing build/zeltik may be stale" >&2
fi
zeltik="$root/build/zeltik"
shipped="$root/build/shipped"
if [ ! -x "$zeltik" ] || [ ! -f "$shipped/ZK-RUN.CFG" ] || [ ! -f "$shipped/ZELTIK.DAT" ]; then
  echo "bench: build/zeltik or build/shipped/ is missing; nothing to measure" >&2
  exit 1
fi
mkdir -p "$bench/results"
python3 "$bench/idle.py" --zeltik "$zeltik" --seconds "$seconds" \
  --file "$shipped/ZK-RUN.CFG" --file "$shipped/ZELTIK.DAT" \
  --out "$bench/results/idle-latest.txt"
echo "bench: results also written to bench/results/idle-latest.txt" >&2
exit 0
