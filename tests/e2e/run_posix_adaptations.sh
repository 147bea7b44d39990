#!/usr/bin/env bash
# End-to-end tests of the utilities where this system differs from DOS: the
# shell of the Dos utility (Shift+F6) ends on the word its note tells the
# user to type, in upper or lower case; the directory listing (Shift+F1)
# takes the slash as the path separator.
#
#   run_posix_adaptations.sh ZELTIK-BINARY SHIPPED-DIR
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
  wait_for_file "$dir/SHELL.TXT" || fail "the shell did not run a command"
  keys "$word" Enter
  wait_gone "Type EXIT to return to ZELTIK..." || continue
  wait_for " F1 = Help " || continue
  screen_text | grep -qF "command not found" && fail "the shell did not know $word"
  program_pid >/dev/null || fail "the program is gone"
  tmux_ kill-session -t "$pane"
done

current="the listing with a slash in its filespec"
dir="$(new_dir listing)"
mkdir "$dir/sub"
echo one > "$dir/sub/one.txt"
echo two > "$dir/sub/two.dat"
start "$dir"
if wait_for " F1 = Help "; then
  keys S-F1
  wait_for "[ Filespec ]" && keys "sub/*.txt" Enter
  if wait_for " Files found:  1  Press a key...."; then
    screen_text | grep -qF " ONE.TXT " || fail "ONE.TXT is not listed"
    screen_text | grep -qF "TWO.DAT" && fail "TWO.DAT is listed"
  fi
  tmux_ kill-session -t "$pane"
fi

finish
