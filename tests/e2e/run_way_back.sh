#!/usr/bin/env bash
# End-to-end tests of the way back to the menu: ./zeltik.sh, when the menu
# has been quit, names the command that starts it again from where the user
# stands; zeltik started by hand says where a chosen entry's commands wait
# and that MENU runs them; started by MENU it says nothing of the kind.
#
#   run_way_back.sh ZELTIK-BINARY SHIPPED-DIR SOURCE-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"
top="$3"

waits_note="the chosen commands are in DEFAULT.BAT; the start batch MENU runs them"

# A menu whose first choice is an exit run that leaves a mark.
exit_run_menu() {
  cat >"$1/run.menu" <<'MENU'
page: Way back
choice 1: Leave a mark
  path: echo ran >> marks.txt
MENU
  "$zkmenu" "$1/run.menu" "$1/ZELTIK.DAT" >/dev/null
}

# --- zeltik by hand: the commands wait in DEFAULT.BAT, and it says so -------
current="started by hand"
dir="$(new_dir by-hand)"
exit_run_menu "$dir"
start "$dir"
wait_for " F1 = Help " && keys 1
wait_for_exit "$dir" && {
  [ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status")"
  wait_for "$waits_note"
  grep -qF "echo ran >> marks.txt" "$dir/DEFAULT.BAT" 2>/dev/null || fail "DEFAULT.BAT does not hold the command"
  [ -e "$dir/marks.txt" ] && fail "the command ran without its start batch"
}

# --- through MENU: the commands run, the menu comes back, no note ------------
current="through MENU"
dir="$(new_dir through-menu)"
exit_run_menu "$dir"
cp "$shipped/MENU" "$dir/"
start_batch "$dir"
wait_for " F1 = Help " && keys 1
wait_for_file "$dir/marks.txt"
[ "$(cat "$dir/marks.txt" 2>/dev/null)" = ran ] || fail "the chosen command did not run"
wait_for " F1 = Help " && {
  screen_text | grep -qF -- "$waits_note" && fail "the note shows although MENU runs the commands"
  keys q && wait_for "Quit ZELTIK, are you sure?" && keys y
}
wait_for_exit "$dir"
screen_text | grep -qF -- "$waits_note" && fail "the note showed on the way"

# --- ./zeltik.sh names the way back from where the user stands --------------
current="zeltik.sh"
stand="$root/stand"
mkdir -p "$stand"
launch "$stand" 80 25 xterm-256color "PS1='$ ' bash --norc --noprofile -i"
keys "ZELTIK_BUILT=1 '$top/zeltik.sh' menus" Enter
wait_for " F1 = Help " && keys q && wait_for "Quit ZELTIK, are you sure?" && keys y
wait_for "to start it again from here, type: ./menus/MENU" && {
  # The command as said, typed where the user stands, brings the menu back.
  keys "./menus/MENU" Enter
  wait_for " F1 = Help " && keys q && wait_for "Quit ZELTIK, are you sure?" && keys y
  wait_for 'Enter "MENU" to return to the Menu'
}

finish
