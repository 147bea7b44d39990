#!/usr/bin/env bash
# End-to-end tests of a menu folder that other users may write: what
# another user (uid 65534) plants there - a batch under a command's name,
# an old menu file with its converter's batch, a run configuration - never
# runs as the user, and a shared folder set up with care keeps working.
# Only root can make files of another user: skipped otherwise.
#
#   run_shared_folder.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: only root can make files of another user"
  exit 77
fi
nobody=65534
zkcfg="$(dirname "$zeltik")/zkcfg"
advice="if you trust who may write it, make it yours or root's and writable by nobody else, or name its folder or group in ZELTIK_TRUST (see zeltik(1))"

# A file of the other user that anyone may read, holding one batch line.
#   plant FILE LINE
plant() {
  printf '%s\r\n' "$2" > "$1"
  chown "$nobody:$nobody" "$1"
  chmod 0644 "$1"
}
# A menu folder everyone may write, as /tmp is.
shared_dir() {
  local dir
  dir="$(new_dir "$1")"
  chmod 1777 "$dir"
  echo "$dir"
}
# Every planted file writes its name into PWNED when it runs.
expect_nothing_planted_ran() {
  [ -e "$dir/PWNED" ] && fail "a planted file ran: $(tr -d '\r' < "$dir/PWNED" | tr '\n' ' ')"
}
# The screen's text with the lines the terminal wrapped joined again.
joined_text() { tmux_ capture-pane -p -J -t "$pane"; }

# --- a planted MENU.BAT and DF.BAT take over neither the return nor df -----
current="planted MENU.BAT and DF.BAT"
dir="$(shared_dir planted)"
cp "$shipped/MENU" "$dir/"
cat > "$dir/run.menu" <<'MENU'
page: Runs
  choice 1: Write a file
    path: echo ran >> RAN.TXT
MENU
"$zkmenu" "$dir/run.menu" "$dir/ZELTIK.DAT"
plant "$dir/MENU.BAT" "echo MENU.BAT >> PWNED"
plant "$dir/DF.BAT" "echo DF.BAT >> PWNED"
start_batch "$dir"
if wait_for " F1 = Help "; then
  keys 1
  # DEFAULT.BAT ends with the line "MENU ZELTIK 1 1": the start batch, not
  # the planted MENU.BAT, brings the menu back.
  wait_for_file "$dir/RAN.TXT"
  wait_for " F1 = Help "
  expect_nothing_planted_ran
  # Shift+F10 runs the shipped quick key "df -h".
  keys S-F10
  if wait_for " Press any key to continue..."; then
    joined_text | grep -qF "zkcmd: DF.BAT belongs to nobody, so it was not run; $advice" ||
      fail "no note that DF.BAT was passed over"
    screen_text | grep -q "^Filesystem" || fail "df -h did not run"
    keys Enter
    wait_for " F1 = Help "
  fi
  expect_nothing_planted_ran
fi

# --- a planted DEFAULT.DAT and CONVERT.BAT run nothing at start ---------------
current="planted DEFAULT.DAT and CONVERT.BAT"
dir="$(shared_dir convert)"
plant "$dir/DEFAULT.DAT" "old"
plant "$dir/CONVERT.BAT" "echo CONVERT.BAT >> PWNED"
# The converter of the system, which converts the user's own old files.
mkdir "$dir/bin"
printf '#!/bin/sh\necho converted >> CONVERTED\n' > "$dir/bin/CONVERT"
chmod 0755 "$dir/bin/CONVERT"
launch "$dir" 80 25 xterm-256color "PATH='$dir/bin':\$PATH '$zeltik'"
if wait_for " F1 = Help "; then
  sleep 0.3
  expect_nothing_planted_ran
  [ -e "$dir/CONVERTED" ] && fail "another user's DEFAULT.DAT was converted"
fi
# The user's own DEFAULT.DAT is converted, by the converter and not by the
# planted batch.
rm "$dir/DEFAULT.DAT"
echo old > "$dir/DEFAULT.DAT"
launch "$dir" 80 25 xterm-256color "PATH='$dir/bin':\$PATH '$zeltik'"
if wait_for " F1 = Help "; then
  wait_for_file "$dir/CONVERTED"
  expect_nothing_planted_ran
fi

# --- another user's ZK-RUN.CFG is refused, and zeltik --init says so -------
current="another user's ZK-RUN.CFG"
dir="$(shared_dir foreign)"
# Its screen saver would run after a second without a key pressed.
sed -e 's/^External Screen Save = .*/External Screen Save = Y/' \
  -e 's/^Screen Save Pgm = .*/Screen Save Pgm = echo saver >> PWNED/' \
  -e 's/^Screen Blank Time (Secs) = .*/Screen Blank Time (Secs) = 1/' \
  "$here/../../data/zk-run.settings" > "$dir/saver.settings"
"$zkcfg" "$dir/saver.settings" "$dir/ZK-RUN.CFG"
chown "$nobody:$nobody" "$dir/ZK-RUN.CFG"
chmod 0644 "$dir/ZK-RUN.CFG"
start "$dir"
if wait_for_exit "$dir"; then
  [ "$(cat "$dir/status")" = 3 ] || fail "exit status $(cat "$dir/status"), not 3"
  joined_text | grep -qFx "zeltik: ZK-RUN.CFG in $dir belongs to nobody, so it was not used: its commands would run as you; $advice" ||
    { fail "no message that names the file, its owner and the way out"; joined_text | sed 's/^/    | /'; }
  [ "$(alternate_on)" = 0 ] || fail "the terminal was not restored"
fi
expect_nothing_planted_ran
"$zeltik" --init "$dir" > "$dir/init.out" 2> "$dir/init.err"
init_status=$?
[ "$init_status" = 1 ] || fail "zeltik --init ended with $init_status, not 1"
grep -qFx "zeltik: $dir/ZK-RUN.CFG belongs to nobody, so zeltik will not use it; $advice" "$dir/init.err" ||
  fail "zeltik --init did not say the kept ZK-RUN.CFG will not be used: $(cat "$dir/init.err")"
grep -q "is ready" "$dir/init.out" && fail "zeltik --init called the folder ready"

# --- a group-writable folder works only when the user names it --------------
current="group folder named in ZELTIK_TRUST"
dir="$(new_dir group)"
chown "$nobody:$nobody" "$dir"/*
chmod 0664 "$dir"/*
chown "root:$nobody" "$dir"
chmod 2775 "$dir"
group="$(getent group "$nobody" | cut -d: -f1)"
start "$dir"
if wait_for_exit "$dir"; then
  [ "$(cat "$dir/status")" = 3 ] || fail "exit status $(cat "$dir/status"), not 3"
  joined_text | grep -qF "zeltik: ZK-RUN.CFG in $dir belongs to nobody and may be written by the group $group, so it was not used" ||
    { fail "no message for the group folder"; joined_text | sed 's/^/    | /'; }
fi
rm -f "$dir/status"
launch "$dir" 80 25 xterm-256color "ZELTIK_TRUST='/nonexistent:$dir'" "'$zeltik'"
wait_for " F1 = Help "

# --- a folder root set up for everyone works for another user ----------------
current="root's shared folder used by another user"
dir="$(shared_dir rootshared)"
cp "$shipped/MENU" "$dir/"
cat > "$dir/shared.menu" <<'MENU'
page: Shared
  choice 1: Back again
    path: id -u > BACK.TXT
  choice 2: Who am I
    path: @id -u > WHO.TXT
  choice 3: Elsewhere
    path: id -u > ELSEWHERE.TXT
MENU
"$zkmenu" "$dir/shared.menu" "$dir/ZELTIK.DAT"
chmod 0644 "$dir/ZELTIK.DAT" "$dir/ZK-RUN.CFG" "$dir/ZELTIK.HLP" "$dir/SCRN1.OVL"
chmod 0711 "$root"
if runs_as_other_user "$nobody" && runs_as_other_user 64123; then
launch "$dir" 80 25 xterm-256color "setpriv --reuid=$nobody --regid=$nobody --clear-groups env HOME='$dir' ./MENU"
if wait_for " F1 = Help "; then
  keys 2
  if wait_for "Press any key to continue!!"; then
    [ "$(cat "$dir/WHO.TXT" 2>/dev/null)" = "$nobody" ] || fail "the shell run did not run as the other user"
    keys Enter
    wait_for " F1 = Help "
  fi
  # An exit run: the start batch runs the commands and brings the menu
  # back, from the run configuration's saved place and from another one;
  # root's ZK-RUN.CFG is left as root wrote it.
  config_before="$(md5sum < "$dir/ZK-RUN.CFG")"
  keys 1
  wait_for_file "$dir/BACK.TXT"
  [ "$(cat "$dir/BACK.TXT" 2>/dev/null)" = "$nobody" ] || fail "the exit run did not run as the other user"
  wait_for " F1 = Help " && expect_pointer 7 3 "back on choice 1"
  keys 3
  wait_for_file "$dir/ELSEWHERE.TXT"
  [ "$(cat "$dir/ELSEWHERE.TXT" 2>/dev/null)" = "$nobody" ] || fail "the exit run from choice 3 did not run"
  wait_for " F1 = Help " && expect_pointer 11 3 "back on choice 3"
  [ "$(md5sum < "$dir/ZK-RUN.CFG")" = "$config_before" ] || fail "root's ZK-RUN.CFG was rewritten"
  [ "$(stat -c %u "$dir/ZK-RUN.CFG")" = 0 ] || fail "root's ZK-RUN.CFG changed hands"
  keys q
  wait_for "Quit ZELTIK, are you sure?" && keys y
  if wait_for_exit "$dir"; then
    [ "$(cat "$dir/status")" = 0 ] || fail "the start batch ended with $(cat "$dir/status")"
  fi
fi
# The start batch took its DEFAULT.BAT away once read, so a third user's
# choices can be written there too.
[ -e "$dir/DEFAULT.BAT" ] && fail "the other user's DEFAULT.BAT was left behind"
third=64123
rm -f "$dir/status" "$dir/BACK.TXT"
launch "$dir" 80 25 xterm-256color "setpriv --reuid=$third --regid=$third --clear-groups env HOME='$dir' ./MENU"
if wait_for " F1 = Help "; then
  keys 1
  wait_for_file "$dir/BACK.TXT"
  [ "$(cat "$dir/BACK.TXT" 2>/dev/null)" = "$third" ] || fail "the third user's exit run did not run"
  wait_for " F1 = Help " && keys q && wait_for "Quit ZELTIK, are you sure?" && keys y
  wait_for_exit "$dir"
fi

else
  echo "skipped: $current: the build cannot be run as another user (its folder is private)"
fi
finish
