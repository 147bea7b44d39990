#!/bin/sh
# The manual pages agree on their header and render without a warning: the
# .TH line of each doc/man/NAME.SECTION names its page and section and then
# the same date, source ("ZELTIK VERSION") and manual ("ZELTIK Manual") as
# every other page; each page is formatted with man --warnings -l, which
# must succeed, print something and say nothing on its standard error.
#
#   man_pages_test.sh MAN-FOLDER [VERSION]
#
# Exits 77 (skipped) where man is not installed (Debian: man-db), once the
# headers are checked.
set -u
folder="$1"
version="${2:-}"
skipped=77
headers=0
for page in "$folder"/*.[1-9]; do
  [ -f "$page" ] || continue
  name="$(basename "$page")"
  title="$(printf '%s\n' "${name%.*}" | tr '[:lower:]' '[:upper:]')"
  expected=".TH $title ${name##*.} "
  header="$(sed -n 1p "$page")"
  case "$header" in
    "$expected"*) ;;
    *) echo "FAIL: $name: its first line is not \"$expected...\": $header"; headers=$((headers + 1)); continue ;;
  esac
  rest="${header#"$expected"}"
  first="${first:-$rest}"
  if [ "$rest" != "$first" ]; then
    echo "FAIL: $name: header $rest differs from $first"
    headers=$((headers + 1))
  fi
done
source="ZELTIK ${version:-*}"
case "${first:-}" in
  *\"$source\"" \"ZELTIK Manual\"") ;;
  *) echo "FAIL: the headers name ${first:-nothing}, not \"$source\" \"ZELTIK Manual\""; headers=$((headers + 1)) ;;
esac
[ "$headers" -eq 0 ] || exit 1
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
