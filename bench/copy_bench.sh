#!/bin/sh
# Copy benchmark: wall time and peak resident memory of zkcmd's COPY beside
# cp, on a file of random bytes and on a sparse file, each copied into a
# fresh name in the same folder; with the space the copies take on disk.
# Usage: bench/copy_bench.sh [-n RUNS] [-s DATA_MIB] [-S SPARSE_MIB]    (see bench/README.md)
# Exits 0 whatever the figures are; only a broken harness exits non-zero.
set -eu

bench=$(cd "$(dirname "$0")" && pwd)
. "$bench/bench_common.sh"
bench_begin copy "n:runs=3 s:data_mib=1024 S:sparse_mib=2048" "$@"
"$root/scripts/setup.sh" --bench || echo "bench: setup failed; measuring with what is installed" >&2
[ -x /usr/bin/time ] || { echo "bench: GNU time (/usr/bin/time) is needed" >&2; exit 1; }
bench_build_targets zkcmd
zkcmd=$root/build/zkcmd

echo "bench: making the files ($data_mib MiB of random bytes, $sparse_mib MiB sparse)" >&2
head -c "$((data_mib * 1024 * 1024))" /dev/urandom >"$scratch/data.bin"
truncate -s "${sparse_mib}M" "$scratch/sparse.bin"
printf 'first' | dd of="$scratch/sparse.bin" conv=notrunc status=none
printf 'middle' | dd of="$scratch/sparse.bin" bs=1M seek="$((sparse_mib / 2))" conv=notrunc status=none
truncate -s "${sparse_mib}M" "$scratch/sparse.bin"

# One copy: "seconds peak_rss_kb allocated_kb" of the copy made.
copy_once() {  # program file
  rm -f "$scratch/copy.bin"
  sync
  case $1 in
    zkcmd) (cd "$scratch" && /usr/bin/time -f '%e %M' -o "$scratch/time.txt" \
             "$zkcmd" --utility COPY "$2" copy.bin </dev/null >/dev/null) ;;
    cp) (cd "$scratch" && /usr/bin/time -f '%e %M' -o "$scratch/time.txt" cp "$2" copy.bin) ;;
  esac
  cmp -s "$scratch/$2" "$scratch/copy.bin" || { echo "bench: the copy by $1 of $2 differs" >&2; exit 1; }
  echo "$(cat "$scratch/time.txt") $(du -k "$scratch/copy.bin" | cut -f1)"
}

out="$results/copy.txt"
{
  echo "copy: zkcmd --utility COPY FILE COPY.BIN beside cp FILE COPY.BIN in one folder of"
  echo "$(df -T "$scratch" | awk 'NR == 2 {print $2}'), $runs runs each, medians (page cache warm, sync before each run);"
  echo "peak resident memory by GNU time (%M)"
  echo
  printf '%-28s %-6s %10s %14s %14s\n' file program seconds peak_rss_kb on_disk_kb
  for file in data.bin sparse.bin; do
    for program in zkcmd cp; do
      : >"$scratch/runs.txt"
      i=0
      while [ "$i" -lt "$runs" ]; do
        copy_once "$program" "$file" >>"$scratch/runs.txt"
        i=$((i + 1))
      done
      median() { sort -n -k"$1" "$scratch/runs.txt" | awk -v k="$1" -v n="$runs" 'NR == int((n + 1) / 2) {print $k}'; }
      case $file in
        data.bin) label="$data_mib MiB of random bytes" ;;
        sparse.bin) label="$sparse_mib MiB sparse" ;;
      esac
      printf '%-28s %-6s %10s %14s %14s\n' "$label" "$program" "$(median 1)" "$(median 2)" "$(median 3)"
    done
  done
  echo
  echo "targets: peak RSS of COPY a few MB whatever the size; the sparse copy as small on disk as cp's"
} | tee "$out"
bench_wrote "$out"
exit 0
