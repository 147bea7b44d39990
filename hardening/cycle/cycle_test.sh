#!/bin/sh
# Return cycle under stress: run-and-return cycles through the shipped start
# batch MENU with keys typed ahead during every hand-over (cycle.py). Each
# cycle must come back to the same page and choice, leave no DEFAULT.BAT
# behind, run only the choice that was chosen, and keep ZELTIK as deep in
# the process tree as the first cycle did.
# Usage: hardening/cycle/cycle_test.sh [-n CYCLES] [-s SEED]    (see hardening/README.md)
# Exits 1 on any such fault; the menu folder of a failing run is kept.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../hardening_options.sh"
hardening_options CYCLES 1000 clock "$@"
cycles=$count
command -v python3 >/dev/null 2>&1 || { echo "cycle test: python3 is needed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zeltik-cycle.XXXXXX")
echo "cycle test: building ZELTIK (scripts/build.sh zeltik zkcmd zkmenu shipped_files)" >&2
if ! "$root/scripts/build.sh" zeltik zkcmd zkmenu shipped_files >"$work/build.log" 2>&1; then
  tail -n 5 "$work/build.log" >&2
  exit 1
fi
if python3 "$here/cycle.py" -n "$cycles" -s "$seed" --shipped "$root/build/shipped" \
  --zkmenu "$root/build/zkmenu" --keep "$work/kept"; then
  rm -rf "$work"
else
  echo "cycle test: the menu folder as the failing cycle left it is in $work/kept" >&2
  exit 1
fi
