#!/usr/bin/env bash
# End-to-end tests in a real terminal emulator: Debian's xterm under Xvfb,
# with xterm's own colours (black on white), keys sent as X key events
# (xdotool) and the screen read back from the frame buffer's pixels at
# chosen cells. Light grey on black must reach xterm as colours of its own
# under TERM=xterm (8 colours, 64 pairs) as under xterm-256color.
# Skipped (exit code 77) where Xvfb or xterm cannot run.
#
#   run_xterm.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

# A skip after checks that failed is a failure, not a skip.
skip() {
  echo "SKIP: $*"
  [ "${failures:-0}" -gt 0 ] && exit 1
  exit 77
}
for tool in Xvfb xterm xdotool perl; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it)"
done

xvfb_pid=""
xterm_pid=""
stop_xterm() {
  [ -n "$xterm_pid" ] || return 0
  kill "$xterm_pid" 2>/dev/null
  wait "$xterm_pid" 2>/dev/null
  xterm_pid=""
}
stop_all() {
  stop_xterm
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  cleanup
}
trap stop_all EXIT

# A display of its own: Xvfb picks a free number and tells it. Its frame
# buffer is a file in XWD format, read as the screen is.
frame_dir="$root/frame"
mkdir -p "$frame_dir"
Xvfb -displayfd 3 -screen 0 1024x600x24 -fbdir "$frame_dir" -nolisten tcp 3> "$root/display" 2> "$root/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$root/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$root/display" ] || { sed 's/^/    | /' "$root/xvfb.log"; skip "Xvfb did not start"; }
DISPLAY=":$(head -1 "$root/display")"
export DISPLAY
frame="$frame_dir/Xvfb_screen0"

# xterm's own colours as Debian ships them, named so that nothing else can
# change them: black on white, the 16 colours of its palette.
palette=(000000 cd0000 00cd00 cdcd00 0000ee cd00cd 00cdcd e5e5e5
         7f7f7f ff0000 00ff00 ffff00 5c5cff ff00ff 00ffff ffffff)
resources=(-xrm "*foreground: #000000" -xrm "*background: #ffffff")
for n in "${!palette[@]}"; do resources+=(-xrm "*color$n: #${palette[$n]}"); done
black=${palette[0]} red=${palette[1]} blue=${palette[4]} cyan=${palette[6]}
grey=${palette[7]} bright_yellow=${palette[11]} bright_cyan=${palette[14]} white=${palette[15]}

cell_width=0
cell_height=0
# Starts zeltik in an xterm of 80x25 at the display's top-left, with the
# given TERM, and gives it the keyboard.
start_xterm() {
  local dir="$1" term="$2" window=""
  # -hold keeps the window should zeltik end, so that only xterm itself
  # failing can keep it away.
  xterm -hold -geometry 80x25+0+0 -fn 10x20 -b 0 -bw 0 +sb -u8 -tn "$term" "${resources[@]}" \
    -e sh -c "cd '$dir' && exec '$zeltik'" 2> "$root/xterm.log" &
  xterm_pid=$!
  window="$(timeout 10 xdotool search --sync --onlyvisible --class xterm 2>/dev/null | head -1)"
  if [ -z "$window" ]; then
    sed 's/^/    | /' "$root/xterm.log"
    skip "xterm did not start"
  fi
  # The cells from the window's size; the pointer out of the way, since
  # Xvfb draws it into the frame buffer.
  local WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  cell_width=$((WIDTH / 80))
  cell_height=$((HEIGHT / 25))
  xdotool mousemove 1020 595
  timeout 5 xdotool windowfocus --sync "$window" || fail "xterm's window did not take the keyboard"
}

# The colours of cells, each "BACKGROUND/FOREGROUND" (see xwd_cells.pl).
cells() { perl "$here/xwd_cells.pl" "$frame" "$cell_width" "$cell_height" "$@"; }

# Waits (up to 10 seconds) until every cell shows its colours, each given
# as ROW,COL=BACKGROUND/FOREGROUND (0-based cells; a foreground of * for
# any); tells the first that differs otherwise.
expect_cells() {
  local what="$1"; shift
  local positions=() wants=() cell got i ok
  for cell in "$@"; do positions+=("${cell%%=*}"); wants+=("${cell#*=}"); done
  for _ in $(seq 100); do
    mapfile -t got < <(cells "${positions[@]}")
    ok=1
    for i in "${!positions[@]}"; do
      # shellcheck disable=SC2053
      [[ "${got[$i]:-}" == ${wants[$i]} ]] || { ok=0; break; }
    done
    [ "$ok" = 1 ] && return 0
    sleep 0.1
  done
  fail "$what: cell ${positions[$i]} is ${got[$i]:-unreadable}, not ${wants[$i]}"
  return 1
}

for term in xterm xterm-256color; do
  current="xterm, TERM=$term"
  dir="$(new_dir "xterm-$term")"
  start_xterm "$dir" "$term"
  # The main screen: its frame bright cyan, its title bright yellow on blue.
  if expect_cells "the main screen" "0,0=$blue/$bright_cyan" "1,3=$blue/$bright_yellow" "1,0=$blue/*"; then
    xdotool key F1
    # The help window and its shadow in light grey on black: two columns
    # right of it, a row below it over the frame's line.
    expect_cells "the help window's shadow" "3,8=$cyan/$white" \
      "5,72=$black/-" "5,73=$black/-" "20,73=$black/-" "22,10=$black/$grey" "22,73=$black/$grey"
    xdotool key Escape
    expect_cells "the help window closed" "5,72=$blue/-"
    xdotool key shift+F1
    # The filespec window: bright white on red borders, its shadow.
    expect_cells "the filespec window" "18,19=$red/$white" "18,30=$red/$white" "20,62=$red/$white" \
      "19,20=$grey/-" "19,21=$grey/$red" "19,63=$black/-" "21,21=$black/*"
    # Letters typed into the field: in its red on light grey where it was blank.
    expect_cells "the filespec field before typing" "19,26=$grey/-"
    xdotool type --delay 30 "abcdef"
    expect_cells "letters typed in the field" "19,26=$grey/$red"
    xdotool key Escape
    expect_cells "the filespec window closed" "18,19=$blue/-"
    # The DOS shell's screen, its note and the shell on light grey on black.
    xdotool key shift+F6
    expect_cells "the DOS shell's note" "0,0=$black/$grey" "0,1=$black/$grey" "12,40=$black/-"
    xdotool type --delay 30 "exit"
    xdotool key Return
    expect_cells "back from the DOS shell" "0,0=$blue/$bright_cyan"
  fi
  stop_xterm
done

finish
