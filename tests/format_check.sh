#!/bin/sh
# The C and C++ sources of the tree are formatted as the project's
# .clang-format says: clang-format, run on each, would change nothing.
#
#   format_check.sh SOURCE-DIR
#
# Exits 77 (skipped) where clang-format is not installed (Debian:
# clang-format). Build trees inside the source tree are not read.
set -u
top="$1"
skipped=77
if ! command -v clang-format >/dev/null 2>&1; then
  echo "SKIP: clang-format is not installed (apt-get install clang-format)"
  exit "$skipped"
fi
cd "$top" || exit 2
list="$(mktemp)"
find . \( -name .git -o -type d -name 'build*' -o -name workdir \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort >"$list"
out="$(mktemp)"
trap 'rm -f "$list" "$out"' EXIT
xargs clang-format --dry-run --Werror <"$list" 2>"$out" >/dev/null
# Each drifting file is named on its first line of complaint.
drifting="$(grep -o '^[^:]*\.\(cpp\|h\|c\):[0-9]*:[0-9]*: error' "$out" | cut -d: -f1 | sort -u)"
if [ -n "$drifting" ]; then
  for file in $drifting; do echo "not formatted: ${file#./} (clang-format -i ${file#./})"; done
  exit 1
fi
echo "format check: $(wc -l <"$list") files formatted"
