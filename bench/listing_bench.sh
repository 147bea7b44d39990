#!/bin/sh
# Directory listing benchmark: the time from Enter in the Filespec
# field to the first page on screen, and the growth of the program's peak
# resident memory over listing an empty folder, on folders of 100,000 files
# with 8.3 names and with long names that share a prefix.
# Usage: bench/listing_bench.sh [-n RUNS] [-f FILES]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin listing "n:runs=20 f:files=100000" "$@"

bench_build_targets listing_bench

echo "bench: making the folders ($files files each)" >&2
mkdir "$scratch/empty" "$scratch/short" "$scratch/long"
(cd "$scratch/short" && seq -f 'f%07g.dat' 1 "$files" | xargs touch)
(cd "$scratch/long" && seq -f 'IMG_20240101_%06g.jpg' 1 "$files" | xargs touch)

out="$results/listing.txt"
{
  echo "directory listing: Enter in the Filespec field (*.*) to the first page"
  echo "on screen, in-process on a headless terminal, $runs runs per folder after 3 warm-up runs;"
  echo "peak resident memory of the whole process (ru_maxrss)"
  echo
  printf '%-28s %9s %9s %9s %9s %12s %12s\n' folder median_ms p95_ms max_ms pass_ms peak_rss_kb growth_kb
  base=""
  for kind in empty short long; do
    line=$("$root/build/listing_bench" "$scratch/$kind" "$runs")
    median=$(echo "$line" | awk '/^first_page_ms/ {print $3}')
    p95=$(echo "$line" | awk '/^first_page_ms/ {print $5}')
    max=$(echo "$line" | awk '/^first_page_ms/ {print $7}')
    rss=$(echo "$line" | awk '/^peak_rss_kb/ {print $2}')
    pass=$(echo "$line" | awk '/^directory_pass_ms/ {print $3}')
    [ -n "$base" ] || base=$rss
    case $kind in
      empty) label="empty" ;;
      short) label="$files 8.3 names" ;;
      long) label="$files long names" ;;
    esac
    printf '%-28s %9s %9s %9s %9s %12s %12s\n' "$label" "$median" "$p95" "$max" "$pass" "$rss" $((rss - base))
  done
  echo
  echo "pass_ms: one plain readdir pass over the folder, the least a listing with generated 8.3"
  echo "names can take before its first page"
  echo "targets: first page p95 <= 50 ms; growth < 1024 kB over the empty folder"
} | tee "$out"
bench_wrote "$results/listing.txt"
exit 0
