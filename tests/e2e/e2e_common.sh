# shellcheck shell=bash
# Helpers of the end-to-end scripts, sourced by each: the built zeltik in a
# real terminal (tmux) in a temporary directory, checked by what the screen
# shows, the terminal's state and the files left.
#
#   source e2e_common.sh ZELTIK-BINARY SHIPPED-DIR
set -u
export LC_ALL=C.UTF-8  # so that bash counts characters, not bytes
zeltik="$(realpath "$1")"
shipped="$(realpath "$2")"
zkmenu="$(dirname "$zeltik")/zkmenu"
socket="zk-e2e-$$"
root="$(mktemp -d)"
failures=0

tmux_() { tmux -L "$socket" "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null; rm -rf "$root"; }
trap cleanup EXIT

fail() { echo "FAIL: $current: $*"; failures=$((failures + 1)); }

# The shell command line that runs COMMAND in DIR; the terminal's modes
# before it land in the file "stty.before", its exit status in "status".
#   command_line DIR TERM COMMAND...
command_line() {
  local dir="$1" term="$2"; shift 2
  echo "cd '$dir' && stty -g > '$dir/stty.before' && export TERM=$term LANG=C.UTF-8 && $*; echo \$? > '$dir/status'"
}

# Runs a command line in a new pane of the given size in a directory
# prepared by the caller.
#   launch DIR COLUMNS ROWS TERM COMMAND...
session=0
launch() {
  local dir="$1" columns="$2" rows="$3" term="$4"; shift 4
  session=$((session + 1))
  pane="e2e$session"
  tmux_ -f /dev/null new-session -d -x "$columns" -y "$rows" -s "$pane" \
    "$(command_line "$dir" "$term" "$@"); sleep 600"
}
# Starts zeltik itself with the given arguments at 80x25.
start() { local dir="$1"; shift; launch "$dir" 80 25 xterm-256color "'$zeltik'" "$@"; }
# Starts the start batch MENU of the directory at 80x25.
start_batch() { launch "$1" 80 25 xterm-256color ./MENU; }

screen_text() { tmux_ capture-pane -p -t "$pane"; }
screen_colours() { tmux_ capture-pane -p -e -t "$pane"; }
pane_flag() { tmux_ display-message -p -t "$pane" "#{$1}"; }
alternate_on() { pane_flag alternate_on; }
keys() { tmux_ send-keys -t "$pane" "$@"; }
# A mouse click as a hand makes it, in the SGR reports a terminal sends: the
# press, the button held 0.15 s, the release. ROW and COLUMN are 1-based;
# BUTTON is 0 for the left button (the default) or 2 for the right.
#   click ROW COLUMN [BUTTON]
click() {
  local row="$1" col="$2" button="${3:-0}"
  keys -l $'\e'"[<$button;$col;${row}M"
  sleep 0.15
  keys -l $'\e'"[<$button;$col;${row}m"
}
# The newest zeltik among the processes of the pane, however deep (a start
# batch runs it under a shell of its own); other tests may run zeltik too.
program_pid() {
  local parents found
  parents="$(pane_flag pane_pid)"
  while [ -n "$parents" ]; do
    found="$(pgrep -n -x zeltik -P "$parents")" && echo "$found" && return 0
    parents="$(pgrep -d, -P "$parents")"
  done
  return 1
}

# Waits until the screen shows the text (up to 10 seconds).
wait_for() {
  local text="$1"
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "the screen never showed \"$text\""
  screen_text | sed 's/^/    | /'
  return 1
}

# Waits until the screen no longer shows the text (up to 5 seconds).
wait_gone() {
  for _ in $(seq 50); do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "the screen still shows \"$1\""
  return 1
}

# Whether the user of that uid can run the program under test: a build in
# a folder private to root (a clone in a private temporary folder) cannot
# be run as another user, and those cases are then skipped.
runs_as_other_user() { setpriv --reuid="$1" --regid="$1" --clear-groups test -x "$zeltik" 2>/dev/null; }

# Waits until the file is there and not empty (up to 5 seconds).
wait_for_file() {
  for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
  fail "$1 was not written"
  return 1
}

wait_for_exit() {
  local dir="$1"
  for _ in $(seq 100); do
    [ -s "$dir/status" ] && return 0
    sleep 0.1
  done
  fail "the program did not end"
  return 1
}

new_dir() {
  local dir="$root/$1"
  mkdir -p "$dir"
  cp "$shipped/ZK-RUN.CFG" "$shipped/ZELTIK.DAT" "$shipped/SCRN1.OVL" "$shipped/ZELTIK.HLP" "$dir/"
  echo "$dir"
}

# The pointer of choice k, as the screen shows it (rows and columns 1-based).
pointer_at() {
  local line
  line="$(screen_text | sed -n "$1p")"
  [ "${line:$(($2 - 1)):2}" = "-►" ]
}
expect_pointer() {
  for _ in $(seq 50); do pointer_at "$1" "$2" && return 0; sleep 0.1; done
  fail "$3: no pointer at row $1 column $2"
  screen_text | sed 's/^/    | /'
}

# The screen's text and backgrounds, the running clock left out. A blank
# may have been written with any foreground, so foregrounds are left out.
still_screen() {
  screen_colours | sed -E -e 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/HH:MM:SS/' \
    -e 's/\x1b\[(3[0-9]|9[0-7]|38;5;[0-9]+)m//g'
}

# Prints the summary and ends the script with its verdict.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures end-to-end check(s) failed"
    exit 1
  fi
  echo "all end-to-end checks passed"
  exit 0
}
