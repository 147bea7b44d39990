#!/bin/sh
# Help benchmark: the time from F1 to a category shown in the help window,
# on a help file of about 1 MB with 500 categories made by zkhelp, the
# category found by number and by name.
# Usage: bench/help_bench.sh [-n RUNS]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin help "n:runs=200" "$@"

bench_build_targets zkhelp help_bench

# 500 categories of three pages of twelve lines, each page beginning with a
# cross-reference; category 1 leads to the last one, whose name the index
# holds last.
awk -v topics=500 'BEGIN {
  for (t = 1; t <= topics; t++) {
    printf "@category %d Topic %d\n", t, t
    for (p = 1; p <= 3; p++) {
      if (p > 1) print "@page"
      printf "Page %d of topic %d: more in ^Topic %d^.\n", p, t, t == 1 ? topics : t - 1
      for (l = 2; l <= 12; l++) printf "Line %2d of page %d of topic %3d, with words to fill the row.\n", l, p, t
    }
  }
}' >"$scratch/bench.help"
"$root/build/zkhelp" "$scratch/bench.help" "$scratch/BENCH.HLP"

"$root/build/help_bench" "$scratch/BENCH.HLP" "$runs" | tee "$results/help.txt"
bench_wrote "$results/help.txt"
exit 0
