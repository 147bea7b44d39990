#!/usr/bin/env bash
# End-to-end test of the Dos utility (Shift+F6): the shell it starts ends on
# the word its note tells the user to type, in upper or lower case, and the
# menu screen comes back.
#
#   run_dos_shell.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

for word in EXIT exit; do
  current="the Dos shell left with $word"
  dir="$(new_dir "dos-$word")"
  start "$dir"
  wait_for " F1 = Help " || continue
  keys S-F6
  wait_for "Type EXIT to return to ZELTIK..." || continue
  # The shell's prompt follows the note; a command run there writes here.
  keys "echo in-the-shell > $dir/SHELL.TXT" Enter
  for _ in $(seq 50); do [ -s "$dir/SHELL.TXT" ] && break; sleep 0.1; done
  [ -s "$dir/SHELL.TXT" ] || fail "the shell did not run a command"
  keys "$word" Enter
  wait_gone "Type EXIT to return to ZELTIK..." || continue
  wait_for " F1 = Help " || continue
  screen_text | grep -qF "command not found" && fail "the shell did not know $word"
  program_pid >/dev/null || fail "the program is gone"
  tmux_ kill-session -t "$pane"
done

finish
