#!/usr/bin/env bash
# End-to-end tests of F1 in the utilities' dialogs, in tmux at 80x25 with
# the shipped ZELTIK.HLP: the viewer opens on the utility's own help, in
# its dialog and at its continue prompt, and the main screen's help comes
# back once the utility has ended.
#
#   run_dialog_help.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

# The help viewer shows TITLE on its first text line (row 4, column 9).
expect_help() {
  local line
  for _ in $(seq 50); do
    line="$(screen_text | sed -n 5p)"
    [ "${line:9:${#1}}" = "$1" ] && return 0
    sleep 0.1
  done
  fail "no help titled \"$1\" at row 4, column 9"
  screen_text | sed 's/^/    | /'
  return 1
}

# Opens help with F1, checks its title and closes it again with Esc.
help_shows() {
  keys F1
  expect_help "$1" || return 1
  keys Escape
  wait_gone "[ Help ]"
}

current="help in the check-disk dialog and at its continue prompt"
dir="$(new_dir chkdsk)"
start "$dir"
if wait_for " F1 = Help "; then
  keys S-F4
  wait_for "[ ChkDsk ]" && help_shows "CHKDSK: CHECKING A DISK" && keys Enter &&
    wait_for "Press any key to continue..." && help_shows "CHKDSK: CHECKING A DISK" && keys x &&
    wait_gone "Press any key to continue..." && wait_for " F1 = Help " && help_shows "THE MAIN SCREEN"
  tmux_ kill-session -t "$pane"
fi

for dialog in "S-F5|[ Copy File ]|COPY: COPYING A FILE" "S-F2|[ Format ]|FORMAT: FORMATTING A DISKETTE" \
  "S-F7|[ Time ]|TIME: SETTING THE CLOCK" "S-F1|[ Filespec ]|DIR: THE DIRECTORY LISTING"; do
  IFS='|' read -r key window title <<< "$dialog"
  current="help in $window"
  dir="$(new_dir "help-$key")"
  start "$dir"
  if wait_for " F1 = Help "; then
    keys "$key"
    wait_for "$window" && help_shows "$title"
  fi
  tmux_ kill-session -t "$pane"
done

finish
