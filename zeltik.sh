#!/bin/sh
# Sets up what is missing, builds ZELTIK and starts it, through its start
# batch MENU, in a working directory that holds the shipped ZK-RUN.CFG,
# ZELTIK.DAT, SCRN1.OVL, ZELTIK.HLP and MENU. When the menu has been quit,
# it says the command that starts the menu again from where you stand.
#
#   ./zeltik.sh [WORKING-DIRECTORY]      (default: ./workdir)
#
# Files already in the working directory are kept, so the menus and
# settings you change survive later runs.
set -eu
top="$(cd "$(dirname "$0")" && pwd)"
# ZELTIK_BUILT=1 says the build is there already (the tests set it, so that
# no build runs while they do).
if [ "${ZELTIK_BUILT:-}" != 1 ]; then
  "$top/scripts/setup.sh"
  "$top/scripts/build.sh"
fi
start=$PWD
work="${1:-$top/workdir}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
for file in ZK-RUN.CFG ZELTIK.DAT SCRN1.OVL ZELTIK.HLP MENU; do
  if [ ! -e "$work/$file" ]; then
    cp "$top/build/shipped/$file" "$work/$file"
    chmod u+w "$work/$file"
  fi
done
chmod 600 "$work/ZK-RUN.CFG"
cd "$work"
# The start batch runs the menu, then what was chosen, and the menu again,
# until the menu is quit; then the user is told how to come back to it from
# where they stand, where MENU is not on the PATH.
status=0
./MENU || status=$?
case $work in
  "$start") back=./MENU ;;
  "$start"/*) back="./${work#"$start"/}/MENU" ;;
  *) back="$work/MENU" ;;
esac
echo "zeltik.sh: the menu has ended; to start it again from here, type: $back"
exit "$status"
