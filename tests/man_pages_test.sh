#!/bin/sh
# The manual pages render without a warning: each doc/man/NAME.SECTION is
# formatted with man --warnings -l, which must succeed, print something and
# say nothing on its standard error.
#
#   man_pages_test.sh MAN-FOLDER
#
# Exits 77 (skipped) where man is not installed (Debian: man-db).
set -u
folder="$1"
skipped=77
if ! command -v man >/dev/null 2>&1; then
  echo "SKIP: man is not installed (apt-get install man-db)"
  exit "$skipped"
fi
# The same output whatever the caller's terminal and locale.
export MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pages=0
failures=0
for page in "$folder"/*.[1-9]; do
  [ -f "$page" ] || continue
  pages=$((pages + 1))
  name="$(basename "$page")"
  if ! man --warnings -l "$page" >"$work/out" 2>"$work/err"; then
    echo "FAIL: $name: man ended with an error"
    failures=$((failures + 1))
  elif [ ! -s "$work/out" ]; then
    echo "FAIL: $name: rendered empty"
    failures=$((failures + 1))
  fi
  if [ -s "$work/err" ]; then
    echo "FAIL: $name: warnings:"
    sed 's/^/    | /' "$work/err"
    failures=$((failures + 1))
  fi
done
if [ "$pages" -eq 0 ]; then
  echo "FAIL: no manual pages in $folder"
  exit 1
fi
echo "$pages manual pages rendered, $failures failures"
[ "$failures" -eq 0 ]
