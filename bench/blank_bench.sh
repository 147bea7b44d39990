#!/bin/sh
# Blanked-screen benchmark: CPU time and wake-ups of ZELTIK while its screen
# blanker shows the wandering message in an 80x25 pty.
# Usage: bench/blank_bench.sh [-s SECONDS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin blank "s:seconds=10" "$@"
bench_build_all

if [ ! -x "$zeltik" ] || [ ! -x "$root/build/zkcfg" ] || [ ! -f "$shipped/ZELTIK.DAT" ]; then
  echo "bench: build/zeltik, build/zkcfg or build/shipped/ZELTIK.DAT is missing; nothing to measure" >&2
  exit 1
fi
# The shipped settings, with the screen blanking one second after start.
sed 's/^Screen Blank Time (Secs) = .*/Screen Blank Time (Secs) = 1/' \
  "$root/data/zk-run.settings" >"$scratch/blank.settings"
grep -q '^Screen Blank Time (Secs) = 1$' "$scratch/blank.settings" ||
  { echo "bench: no Screen Blank Time line in data/zk-run.settings" >&2; exit 1; }
"$root/build/zkcfg" "$scratch/blank.settings" "$scratch/ZK-RUN.CFG"

python3 "$bench/blank.py" --zeltik "$zeltik" --seconds "$seconds" \
  --file "$scratch/ZK-RUN.CFG" --file "$shipped/ZELTIK.DAT" \
  --out "$results/blank-latest.txt"
bench_wrote "$results/blank-latest.txt"
exit 0
