#!/bin/sh
# The layer check on a small tree of its own: it passes a tree whose
# includes point downwards, and fails, naming each, an include that points
# upwards from a subfolder, a file in a folder that belongs to no layer, a
# POSIX header in application code, and an include of no layer of ours.
# A build tree inside the source tree is not read.
#
#   layer_check_test.sh CHECK-SCRIPT
set -u
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree="$work/tree"
mkdir -p "$tree/low/deep" "$tree/high" "$tree/build-x"
printf 'low|low|0\nhigh|high,low|1\n' > "$work/layers.txt"
echo '#include "low/a.h"' > "$tree/high/b.cpp"
echo '#include <unistd.h>' > "$tree/low/deep/c.h"
touch "$tree/build-x/CMakeCache.txt"
echo '#include "high/b.h"' > "$tree/build-x/generated.cpp"

run_check() {
  cmake -DLAYERS="$work/layers.txt" -DSOURCE_DIR="$tree" -DSTAMP="$work/stamp" -P "$check" > "$work/out" 2>&1
}

run_check || { fail "a sound tree was refused"; cat "$work/out"; }

mkdir -p "$tree/stray"
echo '#include "high/b.h"' > "$tree/low/deep/up.h"
echo '' > "$tree/stray/d.cpp"
echo '#include <sys/stat.h>' > "$tree/high/e.h"
echo '#include "other/f.h"' > "$tree/low/g.cpp"
if run_check; then
  fail "a tree with faults passed"
fi
for expected in \
  'low/deep/up.h: #include "high/b.h" (low/ may include only: low)' \
  'stray/d.cpp: belongs to no layer' \
  'high/e.h: #include <sys/stat.h> (application code reaches the system only through platform/)' \
  'low/g.cpp: #include "other/f.h"'; do
  grep -qF "$expected" "$work/out" || fail "not named: $expected"
done
grep -q 'build-x' "$work/out" && fail "the build tree was read"
grep -q 'low/deep/c.h' "$work/out" && fail "a system header outside application code was refused"

[ "$failures" -eq 0 ] && echo "layer check: all cases pass"
[ "$failures" -eq 0 ]
