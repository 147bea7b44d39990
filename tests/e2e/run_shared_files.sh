#!/usr/bin/env bash
# End-to-end tests of a menu folder that others can write into: a program
# planted there does not stand in for the user's, a DEFAULT.BAT planted
# after start-up does not get the user's typed answer, and a file size limit
# makes a save fail with the terminal given back. The cases with another
# user's files need root (they are skipped otherwise); CI runs as root.
#
#   run_shared_files.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

planter=65534   # the other user, who plants the files
victim=64123    # a throwaway user who runs the menu where root could not be stopped
is_root() { [ "$(id -u)" = 0 ]; }

# The terminal is as the program found it: the main screen and the line
# modes of before.
expect_given_back() {
  [ "$(alternate_on)" = 0 ] || fail "$1: the alternate screen is still on"
  [ "$(stty -g -F "$(pane_flag pane_tty)")" = "$(cat "$dir/stty.before")" ] ||
    fail "$1: the line modes are not those of before"
}
expect_status() {
  wait_for_exit "$dir" || return 1
  [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), not $1"
  expect_given_back "after the end"
}
# An empty file everyone may write, of the other user.
plant_empty() {
  : > "$1"
  chmod 666 "$1"
  is_root && chown "$planter:$planter" "$1"
}

# --- a program planted in the menu folder ---------------------------------
# The shipped choice 1 is "@ls -la"; an executable "ls" in the menu folder
# must not run for it: the commands see the user's own PATH.
current="a planted ls in the menu folder"
dir="$(new_dir planted-ls)"
cp "$shipped/MENU" "$dir/"
printf '#!/bin/sh\necho planted > "%s/PLANTED.TXT"\n' "$dir" > "$dir/ls"
chmod 755 "$dir/ls"
is_root && chown "$planter:$planter" "$dir/ls"
start_batch "$dir"
if wait_for " F1 = Help "; then
  keys 1
  wait_for "ZK-RUN.CFG" && wait_for "Press any key to continue"
  [ -e "$dir/PLANTED.TXT" ] && fail "the planted ls ran"
  keys Enter
  wait_for " F1 = Help "
  # A choice that returns through DEFAULT.BAT and the start batch.
  keys 2
  wait_for "ZK-RUN.CFG" && keys q
  wait_for " F1 = Help " && expect_pointer 9 3 "back on choice 2"
  [ -e "$dir/PLANTED.TXT" ] && fail "the planted ls ran for the start batch's DEFAULT.BAT"
fi

# --- a DEFAULT.BAT planted after start-up ---------------------------------
# The other user leaves an empty DEFAULT.BAT that everyone may write and
# keeps it open, to read the answer typed at the prompt of "@find . -name #".
# It is replaced by a new file of the user's that only the user may read.
if is_root; then
  current="a DEFAULT.BAT of another user in a shared folder"
  dir="$(new_dir planted-batch)"
  chmod 2777 "$dir"
  start "$dir"
  if wait_for " F1 = Help "; then
    plant_empty "$dir/DEFAULT.BAT"
    exec 7<"$dir/DEFAULT.BAT"
    keys 3
    if wait_for " Enter Parameter "; then
      keys -l "SECRET4"
      keys Enter
      wait_for "Press any key to continue"
      [ "$(stat -c '%u %a' "$dir/DEFAULT.BAT")" = "$(id -u) 600" ] ||
        fail "DEFAULT.BAT is $(stat -c 'of uid %u, mode %a' "$dir/DEFAULT.BAT"), not the user's with mode 600"
      grep -q SECRET4 "$dir/DEFAULT.BAT" || fail "DEFAULT.BAT does not hold the answer"
      [ -s /dev/fd/7 ] && fail "the planted file got the answer: $(cat /dev/fd/7)"
      keys Enter
      wait_for " F1 = Help "
    fi
    exec 7<&-
  fi
  tmux_ kill-session -t "$pane"

  # In a sticky folder only its owner may replace that file: nothing is
  # written, and the program ends saying whose file it is. The user is a
  # throwaway one, since root may replace any file.
  current="a DEFAULT.BAT of another user in a sticky folder"
  dir="$(new_dir sticky-batch)"
  chmod 755 "$root"
  chown "$victim:$victim" "$dir"/*
  chmod 1777 "$dir"
  if runs_as_other_user "$victim"; then
    launch "$dir" 80 25 xterm-256color "setpriv --reuid=$victim --regid=$victim --clear-groups '$zeltik'"
    if wait_for " F1 = Help "; then
      plant_empty "$dir/DEFAULT.BAT"
      keys 1
      expect_status 3
      # The message is wrapped at the edge of the 80 columns.
      wait_for "DEFAULT.BAT could not be written in $dir: it" &&
        wait_for "belongs to another user, $(id -nu "$planter") (uid $planter), and in this folder only its owner"
      [ "$(stat -c '%u %a %s' "$dir/DEFAULT.BAT")" = "$planter 666 0" ] ||
        fail "the planted DEFAULT.BAT was changed: $(stat -c 'uid %u, mode %a, %s bytes' "$dir/DEFAULT.BAT")"
    fi
  else
    echo "skipped: $current: the build cannot be run as another user (its folder is private)"
  fi
else
  echo "skipped: the planted DEFAULT.BAT cases need root"
fi

# --- a file size limit ----------------------------------------------------
# Adding a page saves the menu file at once; beyond the limit the save
# fails as any failed save does: the old file whole, the terminal given back.
current="a save beyond the file size limit"
dir="$(new_dir size-limit)"
launch "$dir" 80 25 xterm-256color "(ulimit -f 0; exec '$zeltik')"
if wait_for " F1 = Help "; then
  keys a
  expect_status 3
  wait_for "ZELTIK.DAT could not be written" && wait_for "file size limit"
  cmp -s "$shipped/ZELTIK.DAT" "$dir/ZELTIK.DAT" || fail "ZELTIK.DAT was changed"
  ls -d "$dir"/.zk-tmp-* 2>/dev/null && fail "a temporary file was left"
fi

finish
