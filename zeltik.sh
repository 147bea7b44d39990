#!/bin/sh
# Sets up what is missing, builds ZELTIK and starts it, through its start
# batch MENU, in a working directory that holds the shipped ZK-RUN.CFG,
# ZELTIK.DAT, SCRN1.OVL, ZELTIK.HLP and MENU.
#
#   ./zeltik.sh [WORKING-DIRECTORY]      (default: ./workdir)
#
# Files already in the working directory are kept, so the menus and
# settings you change survive later runs.
set -eu
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
work="${1:-$top/workdir}"
mkdir -p "$work"
for file in ZK-RUN.CFG ZELTIK.DAT SCRN1.OVL ZELTIK.HLP MENU; do
  if [ ! -e "$work/$file" ]; then
    cp "$top/build/shipped/$file" "$work/$file"
    chmod u+w "$work/$file"
  fi
done
chmod 600 "$work/ZK-RUN.CFG"
cd "$work"
# The start batch runs the menu, then what was chosen, and the menu again.
exec ./MENU
