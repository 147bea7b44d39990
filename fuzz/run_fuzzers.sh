#!/bin/sh
# Fuzzes the four file readers with libFuzzer under ASan and UBSan: builds
# the targets in build/fuzz (clang), runs each on a working copy of its
# corpus, prints executions, executions a second and the verdict of each,
# and writes the figures to build/fuzz-results/.
# Usage: fuzz/run_fuzzers.sh [-t SECONDS-PER-TARGET] [-j JOBS] [-m]
#   -t  how long each target runs (default 60)
#   -j  fuzzing processes at once (default 4); with more than one a target,
#       a target's processes share its working corpus
#   -m  merge the new inputs that add coverage back into fuzz/corpus/
# Exits 0 when nothing crashed, 1 on a crash or hang (inputs kept in
# build/fuzz/artifacts/), 77 when clang or libFuzzer is missing, 2 on a
# wrong use or a failed build.
set -eu

fuzz=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$fuzz")
build="$root/build/fuzz"
targets="menu_file help_file run_config screen_file"
seconds=60
jobs=4
merge=0

usage() { echo "usage: $0 [-t SECONDS-PER-TARGET] [-j JOBS] [-m]" >&2; exit 2; }
while getopts t:j:mh opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    m) merge=1 ;;
    *) usage ;;
  esac
done
for number in "$seconds" "$jobs"; do
  case $number in ''|*[!0-9]*|0) usage ;; esac
done

# Skipped, not failed, where the toolchain lacks libFuzzer.
probe=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-fuzz.XXXXXX")
trap 'rm -rf "$probe"' EXIT INT TERM
if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang is not installed (scripts/setup.sh installs it); skipped" >&2
  exit 77
fi
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >"$probe/probe.log" 2>&1
then
  echo "fuzz: clang cannot link libFuzzer (scripts/setup.sh installs it); skipped" >&2
  exit 77
fi

echo "fuzz: building the targets in build/fuzz" >&2
if ! { cmake -S "$root" -B "$build" -DZELTIK_FUZZ=ON -DZELTIK_BUILD_TESTS=OFF \
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ &&
       cmake --build "$build" -j "$jobs" --target fuzzers; } >"$probe/build.log" 2>&1; then
  tail -n 20 "$probe/build.log" >&2
  exit 2
fi

# What a target needs beyond the defaults: help files are read in full for
# each input, so their inputs are kept small (the shipped file is then cut).
target_options() {
  case $1 in
    help_file) echo "-max_len=1024" ;;
    *) echo "" ;;
  esac
}

# The processes of a target: JOBS spread over the targets, at least one each.
target_count=$(echo "$targets" | wc -w)
processes_of() {
  index=$1
  share=$((jobs / target_count))
  [ "$index" -lt $((jobs % target_count)) ] && share=$((share + 1))
  [ "$share" -lt 1 ] && share=1
  echo "$share"
}

logs="$build/logs"
rm -rf "$logs" "$build/artifacts"
mkdir -p "$logs"
# Runs the processes of one target and waits for them.
run_target() {
  target=$1
  count=$2
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  cp -p "$fuzz/corpus/$target/"* "$corpus/"
  worker=1
  while [ "$worker" -le "$count" ]; do
    # shellcheck disable=SC2046
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" $(target_options "$target") "$corpus" \
      >"$logs/$target.$worker.log" 2>&1 &
    worker=$((worker + 1))
  done
  wait
}

echo "fuzz: $seconds s a target, $jobs process(es) at once" >&2
if [ "$jobs" -ge "$target_count" ]; then
  index=0
  for target in $targets; do
    run_target "$target" "$(processes_of $index)" &
    index=$((index + 1))
  done
  wait
else
  running=0
  for target in $targets; do
    run_target "$target" 1 &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait
      running=0
    fi
  done
  wait
fi

# The last figure of a libFuzzer log: its final stats, or the last status
# line when it ended before printing them.
stat_of() {
  value=$(sed -n "s/^stat::$2: *//p" "$1" | tail -n 1)
  if [ -z "$value" ] && [ "$2" = number_of_executed_units ]; then
    value=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$1" | tail -n 1)
  fi
  echo "${value:-0}"
}

mkdir -p "$root/build/fuzz-results"
stamp=$(date -u +%Y%m%d-%H%M%S)
result="$root/build/fuzz-results/fuzz-$stamp.txt"
crashed=0
# What libFuzzer, the sanitizers and the targets' checks print on a failure.
failure='^==[0-9]+== ?ERROR|deadly signal|^fuzz: |ALARM: working on|out-of-memory|runtime error:'
{
  echo "ZELTIK fuzz run, $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
  echo "machine: $(uname -srm), $(nproc 2>/dev/null || echo '?') CPUs; $(clang++ --version | head -n 1)"
  echo "libFuzzer with ASan and UBSan, $seconds s a target, $jobs process(es) at once"
  echo
  printf '%-12s %9s %12s %9s %8s  %s\n' target processes executions "exec/s" corpus result
  total=0
  for target in $targets; do
    executions=0
    rate=0
    verdict=ok
    count=0
    for log in "$logs/$target".*.log; do
      count=$((count + 1))
      executions=$((executions + $(stat_of "$log" number_of_executed_units)))
      rate=$((rate + $(stat_of "$log" average_exec_per_sec)))
      if grep -q -E "$failure" "$log"; then
        verdict="CRASH (see $log)"
      fi
    done
    [ "$verdict" = ok ] || crashed=1
    total=$((total + executions))
    corpus_size=$(find "$build/corpus/$target" -type f | wc -l)
    printf '%-12s %9s %12s %9s %8s  %s\n' "$target" "$count" "$executions" "$rate" "$corpus_size" "$verdict"
  done
  printf '%-12s %9s %12s\n' total "" "$total"
  if [ "$crashed" -eq 1 ]; then
    echo
    echo "inputs that crashed or hung:"
    find "$build/artifacts" -type f | sed 's/^/  /'
  fi
} >"$result"
cat "$result"
cp "$result" "$root/build/fuzz-results/fuzz-latest.txt"
echo "fuzz: results also written to build/fuzz-results/fuzz-$stamp.txt" >&2

if [ "$merge" -eq 1 ]; then
  for target in $targets; do
    # shellcheck disable=SC2046
    "$build/fuzz/fuzz_$target" -merge=1 $(target_options "$target") "$fuzz/corpus/$target" \
      "$build/corpus/$target" >"$logs/$target.merge.log" 2>&1 ||
      { echo "fuzz: merging $target failed, see $logs/$target.merge.log" >&2; exit 2; }
    added=$(sed -n 's/.*MERGE-OUTER: \([0-9]*\) new files.*/\1/p' "$logs/$target.merge.log")
    echo "fuzz: $target: ${added:-0} new inputs merged into fuzz/corpus/$target" >&2
  done
fi
exit "$crashed"
