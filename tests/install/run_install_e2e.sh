#!/usr/bin/env bash
# End to end, as a new user installs and starts ZELTIK: cmake --install into
# a prefix of its own, a menu folder made with "zeltik --init", the menu
# started through a copy of the installed start batch kept in that folder
# beside programs planted there (which must not run), a choice run through
# DEFAULT.BAT and back, and, after quitting, the exit banner's advice taken
# from another folder.
#
#   run_install_e2e.sh BUILD-DIRECTORY
build="$(realpath "$1")"
# The helpers of the end-to-end scripts: tmux, screen waits, failures.
source "$(dirname "$0")/../e2e/e2e_common.sh" "$build/zeltik" "$build/shipped"
current="install"

prefix="$root/dest/opt/zeltik-test"
bin="$prefix/bin"
# The install is into a prefix of its own (the start batch names the
# programs' installed folder, so a DESTDIR would not run), which the build
# folder's record of installs without a DESTDIR would then list beside the
# user's own installs: the record is put back as it was at the end, and the
# uninstall is left to uninstall_test.sh, which uses a DESTDIR.
record="$build/install_record.txt"
[ -e "$record" ] && cp "$record" "$root/record.before"
restore_record() {
  if [ -e "$root/record.before" ]; then cp "$root/record.before" "$record"; else rm -f "$record"; fi
}
trap 'restore_record; cleanup' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
for program in zeltik zkcmd zkcfg zkmenu zkscreen zkhelp MENU; do
  [ -x "$bin/$program" ] || fail "bin/$program was not installed"
done
for file in ZK-RUN.CFG ZELTIK.DAT ZELTIK.HLP SCRN1.OVL zk-run.settings zeltik.menu; do
  [ -f "$prefix/share/zeltik/$file" ] || fail "share/zeltik/$file was not installed"
done
grep -rlF "$build" "$root/dest" && fail "an installed file holds a path of the build tree"

# Every installed program answers --help and --version alone, with status 0.
for program in zeltik zkcmd zkcfg zkmenu zkscreen zkhelp; do
  version="$("$bin/$program" --version)" || fail "$program --version ended with $?"
  [[ "$version" =~ ^$program\ [0-9] ]] || fail "$program --version printed \"$version\""
  "$bin/$program" --help | grep -q "^usage: $program" || fail "$program --help gave no usage"
done

# The menu folder, made twice: the second time keeps every file.
menus="$root/home/zeltik"
"$bin/zeltik" --init "$menus" >"$root/init.log" || fail "zeltik --init failed: $(cat "$root/init.log")"
[ "$(stat -c %a "$menus/ZK-RUN.CFG")" = 600 ] || fail "ZK-RUN.CFG is not private"
echo "kept" >> "$menus/ZELTIK.DAT"
"$bin/zeltik" --init "$menus" >"$root/init2.log"
grep -q "kept $menus/ZELTIK.DAT" "$root/init2.log" || fail "the second --init did not say it kept the files"
tail -c 5 "$menus/ZELTIK.DAT" | grep -q kept || fail "the second --init overwrote ZELTIK.DAT"
"$bin/zeltik" --init "$root/fresh" >/dev/null
# A copy of the start batch kept beside the menus, and programs of its
# names planted there: the copy runs the installed ones.
cp "$bin/MENU" "$root/fresh/MENU"
for planted in zeltik zkcmd; do
  printf '#!/bin/sh\ntouch "%s/PLANTED"\n' "$root" >"$root/fresh/$planted"
  chmod +x "$root/fresh/$planted"
done

# A shell in a pane, as a user has it: the installed bin/ on the PATH.
pane=user
tmux_ -f /dev/null new-session -d -x 80 -y 25 -s "$pane" \
  "cd '$root/fresh' && env -i HOME='$root/home' PATH='$bin:/usr/bin:/bin' TERM=xterm-256color LANG=C.UTF-8 sh"

keys -l './MENU'
keys Enter
# Where the menu runs: the folder of the newest zeltik of the pane.
runs_in() { [ "$(readlink "/proc/$(program_pid)/cwd" 2>/dev/null)" = "$1" ]; }
if wait_for " F1 = Help "; then
  runs_in "$root/fresh" || fail "the first menu did not run in the folder it was started in"
  # Choice 1 lists the folder through DEFAULT.BAT; the start batch brings the menu back.
  keys 1
  wait_for "ZK-RUN.CFG" && wait_for "Press any key to continue" && keys Enter
  wait_for " F1 = Help " && wait_for "Menu 1  OF"
  keys q
  wait_for "Quit ZELTIK, are you sure?" && keys y
  if wait_for 'Enter "MENU" to return to the Menu'; then
    # The advice works from another folder: MENU finds ~/zeltik.
    keys -l 'clear; cd / && MENU'
    keys Enter
    wait_for " F1 = Help " && { runs_in "$menus" || fail "the menu started from / did not run in ~/zeltik"; }
    keys q
    wait_for "Quit ZELTIK, are you sure?" && keys y
    wait_for 'Enter "MENU" to return to the Menu'
    # The start batch read the banner's DEFAULT.BAT, and it is gone.
    [ -e "$menus/DEFAULT.BAT" ] && fail "the start batch left DEFAULT.BAT behind"
  fi
fi
[ -e "$root/PLANTED" ] && fail "a program planted in the menu folder ran"

finish
