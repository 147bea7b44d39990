#!/usr/bin/env bash
# End-to-end tests of COPY on the command screen of the copy-file dialog
# (Shift+F5), in tmux at 80x25: the wait after a refusal, and names that
# hold escape sequences.
#
#   run_copy.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

# Opens the copy-file dialog and runs COPY SOURCE DESTINATION.
copy_through_dialog() {
  keys S-F5
  wait_for "[ Copy File ]" && wait_for "Destination File Name:" || return 1
  keys -l "$1"
  keys Enter
  keys -l "$2"
  keys Enter
}

# --- a refusal waits for any key, and echoes none ----------------------------
current="copy refusal wait"
dir="$(new_dir refusal)"
start "$dir"
if wait_for " F1 = Help "; then
  for key in x F1; do
    copy_through_dialog NOSUCH.TXT COPY.TXT || break
    wait_for "File not found - NOSUCH.TXT" && wait_for "Press any key to continue..." || break
    keys "$key"
    # The key ends the wait, and the rest of a function key's bytes does not
    # reach the menu (F1 there would open the help).
    wait_for " F1 = Help " || break
    sleep 0.3
    screen_text | grep -qF "continue..." && fail "the wait did not end on $key"
    screen_text | grep -qF "[ Help" && fail "the bytes of $key reached the menu"
    screen_text | grep -qF " F1 = Help " || fail "not back at the menu after $key"
  done
fi
# The command screen closes as soon as the wait ends, so an echo is looked
# for where the text stays: the same COPY in a batch that zkcmd runs in a
# plain terminal. The terminal echoes again afterwards.
current="copy refusal echo"
dir="$(new_dir echo)"
printf 'ECHO OFF\r\nCOPY NOSUCH.TXT COPY.TXT\r\n' > "$dir/TRY.BAT"
launch "$dir" 80 25 xterm-256color "'$(dirname "$zeltik")/zkcmd' -c TRY.BAT"
if wait_for "Press any key to continue..."; then
  keys x
  wait_for_exit "$dir"
  screen_text | grep -qF "continue...x" && fail "the key was echoed"
  [ "$(cat "$dir/status")" = 1 ] || fail "exit status $(cat "$dir/status") after the refusal"
  stty -a -F "$(pane_flag pane_tty)" | grep -qw -- -echo && fail "echo is off after the wait"
fi

# --- a name that holds an escape sequence does not act on the terminal -------
current="copy names"
dir="$(new_dir names)"
mkdir "$dir/SUB"
printf 'title' > "$dir/"$'\e]2;OWNED\a'".TXT"
start "$dir"
if wait_for " F1 = Help "; then
  before="$(pane_flag pane_title)"
  if copy_through_dialog '*.TXT' SUB; then
    for _ in $(seq 50); do [ -s "$dir/SUB/"$'\e]2;OWNED\a'".TXT" ] && break; sleep 0.1; done
    wait_for " F1 = Help "
    [ "$(cat "$dir/SUB/"$'\e]2;OWNED\a'".TXT" 2>/dev/null)" = title ] || fail "the file was not copied"
    [ "$(pane_flag pane_title)" = "$before" ] || fail "the name set the terminal's title: $(pane_flag pane_title)"
  fi
fi

finish
