#!/usr/bin/env bash
# End-to-end tests of the terminal given back: after every signal, every
# fatal error and a terminal too small, checked in tmux by the pane's flags,
# its line modes, the bytes written and the files left.
#
#   run_signals.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

signal_program() { kill "-$1" "$(program_pid)"; }
process_state() { ps -o stat= -p "$(program_pid)" 2>/dev/null | cut -c1; }
# Alternate screen, mouse reporting (any motion, button, standard, SGR) and
# cursor shown, one digit each.
terminal_flags() {
  tmux_ display-message -p -t "$pane" \
    '#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}#{cursor_flag}'
}
tty_modes() { stty "$1" -F "$(pane_flag pane_tty)"; }
# Kitty keyboard flags pushed and popped in what the program wrote.
count_in_output() { grep -ao -- "$1" "$dir/output" 2>/dev/null | wc -l; }
pushes() { count_in_output $'\e\\[>27u'; }
pops() { count_in_output $'\e\\[<u'; }
kitty_pushed() { [ "$(pushes)" -ge 1 ]; }
kitty_balanced() { [ "$(pops)" = "$(pushes)" ]; }
stopped() { [ "$(process_state)" = T ]; }
ended() { [ -z "$(program_pid)" ]; }

wait_until() {
  local what="$1"; shift
  for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
  fail "$what"
  return 1
}

# The terminal is as the program found it: main screen, no mouse reporting,
# cursor shown, the line modes of before, every kitty push popped.
expect_restored() {
  local flags modes
  flags="$(terminal_flags)"
  [ "$flags" = 000001 ] ||
    fail "$1: alternate, mouse any/button/standard/SGR and cursor flags are $flags, not 000001"
  [ "$(tty_modes -g)" = "$(cat "$dir/stty.before")" ] || fail "$1: the line modes are not those of before"
  modes="$(tty_modes -a)"
  for mode in echo icanon isig; do
    grep -qE "(^| )$mode(;| |$)" <<<"$modes" || fail "$1: $mode is off"
  done
  if [ -e "$dir/output" ]; then
    wait_until "$1: the kitty flags pushed were not all popped" kitty_balanced ||
      echo "    | pushed $(pushes) times, popped $(pops) times"
  fi
}

expect_running() {
  local flags
  flags="$(terminal_flags)"
  [[ "$flags" == 11??1? ]] || fail "$1: alternate and mouse flags are $flags while the program runs"
}

# Nothing half-written and no DEFAULT.BAT after an interrupted run.
expect_files_intact() {
  local leftovers
  leftovers="$(cd "$dir" && ls -d .zk-tmp-* DEFAULT.BAT 2>/dev/null)"
  [ -z "$leftovers" ] || fail "files left: $leftovers"
  for file in ZK-RUN.CFG ZELTIK.DAT; do
    cmp -s "$shipped/$file" "$dir/$file" || fail "$file was changed"
  done
}

expect_ended() {
  if wait_for_exit "$dir"; then
    [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), not $1"
    expect_restored "after the end"
  fi
}

# The main screen, with the program's output recorded from here on and the
# kitty keyboard protocol answered, so that its flags are pushed.
watch_output() {
  tmux_ pipe-pane -O -t "$pane" "cat >> '$dir/output'"
  keys -l $'\e[?1u'
  wait_until "the kitty flags were never pushed" kitty_pushed
}

# The states a signal finds the program in, and a key that works in each.
open_state() {
  case "$1" in
    main) wait_for " F1 = Help " ;;
    dialog)
      keys M
      wait_for "[ Select Item to Modify ]" && keys m
      wait_for "[ Change Program Defaults ]" || return 1
      keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
      keys C-u
      keys -l "Unsaved Title"
      wait_for "Unsaved Title"
      ;;
  esac
}
expect_key_works() {
  case "$1" in
    main) keys Down && expect_pointer 9 3 "Down after the signal" ;;
    dialog) keys Escape && wait_gone "[ Change Program Defaults ]" && wait_for "[ Select Item to Modify ]" ;;
  esac
}

screen_is() { [ "$(still_screen)" = "$1" ]; }
expect_screen_back() {
  wait_until "$2: the screen is not as it was" screen_is "$1" || {
    diff <(echo "$1") <(still_screen) | sed 's/^/    | /' | head -20
  }
}

states=(main dialog)

# --- SIGTERM and SIGHUP end the program and give the terminal back ----------
for signal in TERM HUP; do
  for state in "${states[@]}"; do
    current="SIG$signal on the $state screen"
    dir="$(new_dir "$signal-$state")"
    echo "ECHO OFF" > "$dir/DEFAULT.BAT"
    start "$dir"
    wait_for " F1 = Help " && watch_output && open_state "$state" || continue
    expect_running "before the signal"
    signal_program "$signal"
    expect_ended 143
    expect_files_intact
  done
done

# --- SIGINT and SIGQUIT (Ctrl-Break) leave the program running --------------
for signal in INT QUIT; do
  for state in "${states[@]}"; do
    current="SIG$signal on the $state screen"
    dir="$(new_dir "$signal-$state")"
    start "$dir"
    wait_for " F1 = Help " && watch_output && open_state "$state" || continue
    before="$(still_screen)"
    signal_program "$signal"
    sleep 0.3
    [ -s "$dir/status" ] && fail "the program ended with $(cat "$dir/status")"
    expect_running "after the signal"
    screen_is "$before" || fail "the screen changed"
    expect_key_works "$state"
    signal_program TERM
    expect_ended 143
  done
done

# --- SIGTSTP stops the program with the terminal given back; fg resumes it ---
# In a shell with job control, as a user would stop and continue it. Ctrl+Z
# itself is one of the program's keys.
start_in_job_shell() {
  session=$((session + 1))
  pane="e2e$session"
  tmux_ -f /dev/null new-session -d -x 80 -y 25 -s "$pane" "bash --norc --noprofile --noediting -i"
  keys -l "cd '$dir' && stty -g > stty.before && export TERM=xterm-256color LANG=C.UTF-8 PS1='$ '"
  keys Enter
  keys -l "'$zeltik'"
  keys Enter
}
for state in "${states[@]}"; do
  current="SIGTSTP and fg on the $state screen"
  dir="$(new_dir "TSTP-$state")"
  start_in_job_shell
  wait_for " F1 = Help " && watch_output && open_state "$state" || continue
  before="$(still_screen)"
  keys C-z
  sleep 0.3
  [ "$(process_state)" = T ] && fail "Ctrl+Z stopped the program"
  screen_is "$before" || fail "Ctrl+Z changed the screen"
  signal_program TSTP
  if wait_until "the program did not stop" stopped; then
    wait_for "Stopped"
    expect_restored "while stopped"
    keys -l fg
    keys Enter
    expect_screen_back "$before" "after fg"
    expect_running "after fg"
    [ "$(pushes)" = $(($(pops) + 1)) ] || fail "the kitty flags were not pushed again"
    expect_key_works "$state"
  fi
  signal_program TERM
  wait_until "the program did not end" ended && expect_restored "after the end"
done

# Over a command run from the menu a SIGTSTP is the command's: sent to the
# program alone, or by Ctrl+Z at the command to the program, the interpreter,
# its shell and what that runs alike. The command goes on to its end and the
# program does not stop after it.
for how in signal Ctrl+Z; do
  current="SIGTSTP over a command, by $how"
  dir="$(new_dir "TSTP-command-${how%+*}")"
  cat > "$dir/stop.menu" <<'MENU'
page: Stops
  choice 1: Sleep a little
    path: @sleep 1;echo done > DONE.TXT
MENU
  "$zkmenu" "$dir/stop.menu" "$dir/ZELTIK.DAT"
  start_in_job_shell
  if wait_for " F1 = Help "; then
    keys 1
    sleep 0.3
    if [ "$how" = signal ]; then signal_program TSTP; else keys C-z; fi
    done_written() { [ -s "$dir/DONE.TXT" ]; }
    wait_until "the command did not end" done_written
    wait_for "Press any key to continue!!" && keys Enter
    wait_for " F1 = Help "
    sleep 0.3
    stopped && fail "the program stopped after the command"
    expect_key_works main
    signal_program TERM
    wait_until "the program did not end" ended && expect_restored "after the end"
  fi
done

# Where no shell could continue it (its process group is orphaned), the
# system discards the stop and the program goes on with its screen whole.
current="SIGTSTP and SIGCONT without job control"
dir="$(new_dir TSTP-orphaned)"
start "$dir"
if wait_for " F1 = Help " && watch_output; then
  before="$(still_screen)"
  signal_program TSTP
  signal_program CONT
  expect_screen_back "$before" "after SIGCONT"
  expect_running "after SIGCONT"
  expect_key_works main
  signal_program TERM
  expect_ended 143
fi

# --- a crash (the signal of one, sent from outside) gives the terminal back ---
for signal in SEGV ABRT; do
  current="SIG$signal on the main screen"
  dir="$(new_dir "$signal")"
  launch "$dir" 80 25 xterm-256color "ulimit -c 0 && '$zeltik'"
  wait_for " F1 = Help " && watch_output || continue
  signal_program "$signal"
  expect_ended $((128 + $(kill -l "$signal")))
done

# --- fatal errors: the message on the normal screen, the terminal given back -
current="malformed menu file"
dir="$(new_dir fatal-menu)"
printf '12\r\nToo many pages\r\n' > "$dir/ZELTIK.DAT"
start "$dir"
expect_ended 3 && wait_for "ZELTIK.DAT, line 1: the page count 12 is outside 1 to 10"

current="missing ZK-RUN.CFG"
dir="$(new_dir fatal-config)"
rm "$dir/ZK-RUN.CFG"
start "$dir"
expect_ended 3 && wait_for "Could not open required file"

# The folder may not be written when a new page is saved. Root may write
# any folder that still exists, so for root the folder is taken away.
current="save into a folder that may not be written"
dir="$(new_dir fatal-save)"
mkdir "$dir/work"
mv "$dir"/ZK-RUN.CFG "$dir"/ZELTIK.DAT "$dir"/SCRN1.OVL "$dir"/ZELTIK.HLP "$dir/work/"
launch "$dir" 80 25 xterm-256color "cd work && '$zeltik'"
if wait_for " F1 = Help " && watch_output; then
  chmod a-w "$dir/work"
  [ "$(id -u)" = 0 ] && rm -rf "$dir/work"
  keys a
  expect_ended 3 && wait_for "Could not open required file"
  if [ -d "$dir/work" ]; then
    cmp -s "$shipped/ZELTIK.DAT" "$dir/work/ZELTIK.DAT" || fail "ZELTIK.DAT was changed"
    ls -d "$dir"/work/.zk-tmp-* 2>/dev/null && fail "a temporary file was left"
    chmod u+w "$dir/work"
  fi
fi

current="too small at start, Q pressed"
dir="$(new_dir fatal-small)"
launch "$dir" 80 24 xterm-256color "'$zeltik'"
wait_for "this one is 80x24." && keys q && expect_ended 143 && expect_files_intact

# --- terminals smaller than 80x25, and larger ---------------------------------
notice_shown() {
  wait_for "this one is $1." && wait_for "resize-window -x 80 -y 25" && wait_for "press Q to leave ZELTIK."
}

current="too small at start, then enlarged"
dir="$(new_dir small-start)"
launch "$dir" 40 10 xterm-256color "'$zeltik'"
if notice_shown 40x10; then
  tmux_ resize-window -t "$pane" -x 79 -y 25
  notice_shown 79x25 && tmux_ resize-window -t "$pane" -x 80 -y 25
  wait_for " F1 = Help " && expect_key_works main
fi

current="shrunk with a form open"
dir="$(new_dir small-dialog)"
start "$dir"
if wait_for " F1 = Help " && watch_output && open_state dialog; then
  before="$(still_screen)"
  before_text="$(screen_text)"
  for size in 80x24 79x25 40x10; do
    tmux_ resize-window -t "$pane" -x "${size%x*}" -y "${size#*x}"
    notice_shown "$size"
    tmux_ resize-window -t "$pane" -x 80 -y 25
    expect_screen_back "$before" "enlarged from $size"
  done
  # Larger than 80x25: the screen at the top left, blanks beyond it.
  tmux_ resize-window -t "$pane" -x 200 -y 60
  text_is() {
    [ "$(screen_text | head -25)" = "$before_text" ] && [ -z "$(screen_text | tail -n +26 | tr -d ' \n')" ]
  }
  wait_until "at 200x60 the screen is not as it was" text_is || screen_text | sed 's/^/    | /'
  tmux_ resize-window -t "$pane" -x 80 -y 25
  expect_screen_back "$before" "back from 200x60"
  expect_key_works dialog
  # The end comes as well while the notice is shown.
  tmux_ resize-window -t "$pane" -x 40 -y 10
  notice_shown 40x10 && signal_program TERM
  expect_ended 143
  expect_files_intact
fi

finish
