#!/usr/bin/env bash
# End-to-end tests: the built zeltik in a real terminal (tmux at 80x25) in a
# temporary directory, checked by what the screen shows and the files left.
#
#   run_e2e.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

# --- the shipped files show the menu screen --------------------------------
current="shipped files"
dir="$(new_dir shipped)"
echo "ECHO OFF" > "$dir/DEFAULT.BAT"
start "$dir"
if wait_for " F1 = Help "; then
  text="$(screen_text)"
  row() { sed -n "$(($1 + 1))p" <<<"$text"; }
  [[ "$(row 1)" == "║  ZELTIK"*"Demo Menus for a Linux Terminal"*"  Vers 3.0a ║" ]] || fail "title row: $(row 1)"
  [[ "$(row 0)" == "╔"*"╗" ]] || fail "top border: $(row 0)"
  [[ "$(row 2)" == "╠"*"╣" ]] || fail "separator: $(row 2)"
  [[ "$(row 3)" == *"Files and Folders"*" Menu 1  OF 3  "* ]] || fail "page header: $(row 3)"
  [[ "$(row 6)" == "║ -►1   List this directory"* ]] || fail "choice 1 highlighted: $(row 6)"
  [[ "$(row 23)" == *" Choice? [_] "*" Q = Quit "*" F1 = Help "* ]] || fail "bottom row: $(row 23)"
  [[ "$(row 21)" == *"Every file here with its size, owner and date"* ]] || fail "description: $(row 21)"
  # Bright yellow on blue: the colours reach the terminal.
  screen_colours | grep -q $'\e\[[0-9;]*44m' || fail "no blue background"
  screen_colours | sed -n 2p | grep -q $'\e\[93m  ZELTIK' || fail "title row is not bright yellow"
  [ "$(alternate_on)" = 1 ] || fail "not on the alternate screen"
  [ -e "$dir/DEFAULT.BAT" ] && fail "the old DEFAULT.BAT is still there"
  # A terminated program gives the terminal back.
  # Only this pane's program: other zeltik processes may be running.
  pkill -TERM -P "$(tmux_ display-message -p -t "$pane" '#{pane_pid}')" -x zeltik
  wait_for_exit "$dir"
  [ "$(cat "$dir/status")" = 143 ] || fail "exit status after SIGTERM: $(cat "$dir/status")"
  [ "$(alternate_on)" = 0 ] || fail "the alternate screen is still on after SIGTERM"
fi

# --- keys and the mouse move the highlight and the pages; the clock runs ----
current="navigation"
dir="$(new_dir navigation)"
start "$dir"
if wait_for " F1 = Help "; then
  keys Down;   expect_pointer 9 3 "Down"
  keys Right;  expect_pointer 9 43 "Right"
  keys Up Up;  expect_pointer 15 3 "Up from 6 wraps past 1"
  keys PgDn;   wait_for " Menu 2  OF 3 " && expect_pointer 7 3 "PgDn"
  keys C-End;  wait_for " Menu 3  OF 3 "
  keys C-Home; wait_for " Menu 1  OF 3 "
  keys PgUp;   wait_for " Menu 3  OF 3 "
  line="$(screen_text | sed -n 24p)"; first="${line:4:19}"
  sleep 1.2
  line="$(screen_text | sed -n 24p)"; second="${line:4:19}"
  [[ "$first" =~ [0-9]+\ [A-Z][a-z][a-z]\ [0-9][0-9]\ +[0-9][0-9]:[0-9][0-9]:[0-9][0-9] ]] || fail "no date and time: $first"
  [ "$first" != "$second" ] || fail "the clock did not change: $first"
  # A click on Next, then on row 9 column 71 (1-based), which is choice 7.
  click 4 8
  wait_for " Menu 1  OF 3 "
  click 9 71
  expect_pointer 9 43 "a click on choice 7"
fi

# --- three arguments: page 2 choice 5 of a two-page OFFICE.DAT --------------
current="OFFICE 3 5"
dir="$(new_dir office)"
cat > "$dir/office.menu" <<'MENU'
page: Office one
  choice 1: First
page: Office two
  choice 5: Fifth of two
    description: The fifth choice of page two
MENU
"$zkmenu" "$dir/office.menu" "$dir/OFFICE.DAT"
start "$dir" OFFICE 3 5
if wait_for " F1 = Help "; then
  text="$(screen_text)"
  row() { sed -n "$(($1 + 1))p" <<<"$text"; }
  [[ "$(row 3)" == *"Office two"*" Menu 2  OF 2  "* ]] || fail "page header: $(row 3)"
  [[ "$(row 14)" == "║ -►5   Fifth of two"* ]] || fail "choice 5 highlighted: $(row 14)"
  [[ "$(row 21)" == *"The fifth choice of page two"* ]] || fail "description: $(row 21)"
fi

# --- the start batch: choices run and the menu comes back -----------------
current="start batch"
dir="$(new_dir startbatch)"
cp "$shipped/MENU" "$dir/"
cat > "$dir/run.menu" <<'MENU'
page: Runs
  choice 1: Write a file
    path: echo ran >> RAN.TXT
  choice 2: Shell run
    path: @echo shell output here
  choice 3: With a prompt
    path: echo #> ANSWER.TXT
  choice 4: No return
    path: echo bye from the menu~
  choice 5: Interrupted
    path: sleep 20;echo after >> AFTER.TXT
page: Second
  choice 7: On page two
    path: pwd > WHERE.TXT
MENU
"$zkmenu" "$dir/run.menu" "$dir/ZELTIK.DAT"
# How many processes stand between the pane's shell and zeltik.
depth() {
  local pid parent count=0
  pid="$(program_pid)"
  while [ -n "$pid" ] && [ "$pid" != "$1" ] && [ "$pid" -gt 1 ]; do
    parent="$(ps -o ppid= -p "$pid" | tr -d ' ')"
    pid="$parent"
    count=$((count + 1))
  done
  echo "$count"
}
start_batch "$dir"
pane_pid="$(tmux_ display-message -p -t "$pane" '#{pane_pid}')"
if wait_for " F1 = Help "; then
  first_depth="$(depth "$pane_pid")"
  keys 1
  for _ in $(seq 50); do [ -s "$dir/RAN.TXT" ] && break; sleep 0.1; done
  [ "$(cat "$dir/RAN.TXT" 2>/dev/null)" = "ran" ] || fail "the exit run did not run its command"
  wait_for " F1 = Help "
  sleep 0.3
  [ -e "$dir/DEFAULT.BAT" ] && fail "DEFAULT.BAT is still there after the restart"
  keys 1
  for _ in $(seq 50); do [ "$(wc -l < "$dir/RAN.TXT")" -ge 2 ] && break; sleep 0.1; done
  wait_for " F1 = Help "
  sleep 0.3
  [ "$(depth "$pane_pid")" = "$first_depth" ] || fail "the process tree grew: $first_depth, then $(depth "$pane_pid")"
  expect_pointer 7 3 "back on choice 1"
  keys 3
  if wait_for " Enter Parameter "; then
    keys -l hello
    keys Enter
    for _ in $(seq 50); do [ -s "$dir/ANSWER.TXT" ] && break; sleep 0.1; done
    [ "$(cat "$dir/ANSWER.TXT" 2>/dev/null)" = "hello" ] || fail "the parameter did not reach the command"
    wait_for " F1 = Help "
  fi
  keys PgDn
  wait_for " Menu 2  OF 2 "
  keys 7
  for _ in $(seq 50); do [ -s "$dir/WHERE.TXT" ] && break; sleep 0.1; done
  wait_for " Menu 2  OF 2 " && expect_pointer 9 43 "back on page 2, choice 7"
  keys C-Home
  wait_for " Menu 1  OF 2 "
  # Two clicks on choice 1 (row 7, column 10, 1-based): the first
  # highlights it, the second runs it.
  lines_before="$(wc -l < "$dir/RAN.TXT")"
  keys Down
  expect_pointer 9 3 "Down before the clicks"
  click 7 10
  expect_pointer 7 3 "one click highlights"
  [ "$(wc -l < "$dir/RAN.TXT")" = "$lines_before" ] || fail "one click already ran the choice"
  click 7 10
  for _ in $(seq 50); do [ "$(wc -l < "$dir/RAN.TXT")" -gt "$lines_before" ] && break; sleep 0.1; done
  [ "$(wc -l < "$dir/RAN.TXT")" -gt "$lines_before" ] || fail "a second click did not run the choice"
  wait_for " F1 = Help "
  keys 2
  wait_for "shell output here" && wait_for "Press any key to continue!!" && {
    # A mouse click ends the pause as a key would.
    click 5 5
    wait_for " F1 = Help "
    expect_pointer 9 3 "back on the shell run's choice"
  }
  # Ctrl-C ends the command and the rest of the choice's commands, and the
  # menu comes back on the same choice.
  keys 5
  sleep 0.5
  keys C-c
  wait_for " F1 = Help " && expect_pointer 15 3 "back on the interrupted choice"
  [ -e "$dir/AFTER.TXT" ] && fail "the commands after the interrupted one ran"
  keys q
  wait_for "Quit ZELTIK, are you sure?" && {
    keys y
    wait_for "E X I T I N G   T O   D O S" && wait_for 'Enter "MENU" to return to the Menu'
    wait_for_exit "$dir"
    [ "$(cat "$dir/status")" = 0 ] || fail "the start batch ended with $(cat "$dir/status")"
    [ "$(alternate_on)" = 0 ] || fail "the terminal is still on the alternate screen"
  }
fi

# --- a missing ZK-RUN.CFG is fatal error 3 -----------------------------------
current="missing ZK-RUN.CFG"
dir="$(new_dir noconfig)"
rm "$dir/ZK-RUN.CFG"
start "$dir"
if wait_for_exit "$dir"; then
  [ "$(cat "$dir/status")" = 3 ] || fail "exit status $(cat "$dir/status")"
  text="$(screen_text)"
  grep -qx "3" <<<"$text" || fail "no line \"3\""
  grep -qx "Could not open required file" <<<"$text" || fail "no message"
  [ "$(alternate_on)" = 0 ] || fail "the terminal was not restored"
fi

# --- a malformed menu file gives its clear message ---------------------------
current="malformed menu file"
dir="$(new_dir malformed)"
printf '12\r\nToo many pages\r\n' > "$dir/ZELTIK.DAT"
start "$dir"
if wait_for_exit "$dir"; then
  [ "$(cat "$dir/status")" = 3 ] || fail "exit status $(cat "$dir/status")"
  screen_text | grep -qF "ZELTIK.DAT, line 1: the page count 12 is outside 1 to 10" || fail "no clear message"
  [ "$(printf '12\r\nToo many pages\r\n')" = "$(cat "$dir/ZELTIK.DAT")" ] || fail "the menu file was changed"
fi

# --- a terminal that is too small waits with a notice ------------------------
current="small terminal"
dir="$(new_dir small)"
start "$dir"
if wait_for " F1 = Help "; then
  tmux_ resize-window -t "$pane" -x 60 -y 20
  wait_for "80x25" && {
    tmux_ resize-window -t "$pane" -x 80 -y 25
    wait_for " F1 = Help "
  }
fi

# --- the menu editor: a page added, a choice edited, kept across a restart ----
current="menu editor"
dir="$(new_dir editor)"
cp "$shipped/MENU" "$dir/"
start_batch "$dir"
if wait_for " F1 = Help "; then
  keys a
  wait_for " Menu 4  OF 4 "
  keys e
  if wait_for " Editing Menu Selection "; then
    keys -l "Greeting"
    keys Tab
    keys -l "Says hello"
    keys Tab
    wait_for "Special Characters for Path" && wait_for "Seperate Commands"
    keys -l "echo hello > HELLO.TXT"
    keys Enter
    wait_for "Save this data? (Y/N)" && keys Enter
    wait_for "Greeting" && wait_for "Says hello"
  fi
  keys q
  wait_for "Quit ZELTIK, are you sure?" && keys y
  wait_for_exit "$dir"
  rm -f "$dir/status"
  start_batch "$dir"
  if wait_for " F1 = Help "; then
    keys C-End
    wait_for " Menu 4  OF 4 " && wait_for "Greeting"
    keys 1
    for _ in $(seq 50); do [ -s "$dir/HELLO.TXT" ] && break; sleep 0.1; done
    [ "$(cat "$dir/HELLO.TXT" 2>/dev/null)" = "hello" ] || fail "the edited choice did not run its new path"
    wait_for " Menu 4  OF 4 "
    # A right click opens the Modify menu; Move, First Page runs from it.
    click 12 40 2
    wait_for "Modify      Move      Add" && {
      keys o
      wait_for "Go To Page ?" && keys F
      wait_for " Menu 1  OF 4 "
    }
  fi
fi

# --- the settings: a new menu title saved, and kept across a restart -----------
current="settings"
dir="$(new_dir settings)"
cp "$shipped/MENU" "$dir/"
start_batch "$dir"
if wait_for " F1 = Help "; then
  keys M
  if wait_for "[ Select Item to Modify ]"; then
    keys m
    wait_for "[ Change Program Defaults ]" && {
      for _ in $(seq 9); do keys Tab; done
      keys C-u
      keys -l "Saved Title"
      keys Escape
      # A key right after Esc would be read with it as an Alt key.
      sleep 0.3
      # The menu border (entry 1, current when the editor opens) becomes
      # bright white on blue (31) in the colour editor.
      keys c
      wait_for "Modify Screen Colors" && {
        keys Enter
        sleep 0.2
        keys C-u
        keys -l "31"
        keys C-j
        sleep 0.2
        keys Escape
        sleep 0.3
      }
      keys q
      wait_for "Save Changes" && keys s
      wait_for "Saved Title"
    }
  fi
  keys q
  wait_for "Quit ZELTIK, are you sure?" && keys y
  wait_for_exit "$dir"
  rm -f "$dir/status"
  start_batch "$dir"
  if wait_for " F1 = Help " && wait_for "Saved Title"; then
    screen_colours | sed -n 1p | grep -q $'\e\[97m' || fail "the menu border is not bright white after the restart"
  fi
fi

# --- at 80x24 the notice says what to do, and Q leaves -------------------------
current="80x24 terminal"
dir="$(new_dir short)"
launch "$dir" 80 24 xterm-256color "'$zeltik'"
if wait_for "this one is 80x24."; then
  wait_for "resize-window -x 80 -y 25" && wait_for "press Q to leave ZELTIK."
  keys q
  if wait_for_exit "$dir"; then
    [ "$(cat "$dir/status")" = 143 ] || fail "Q ended with $(cat "$dir/status"), not as a signal does"
    [ "$(alternate_on)" = 0 ] || fail "the terminal was not restored"
    [ -e "$dir/DEFAULT.BAT" ] && fail "Q at the notice wrote DEFAULT.BAT"
  fi
fi

# --- a terminal without cursor addressing is refused --------------------------
current="TERM=dumb"
dir="$(new_dir dumb)"
launch "$dir" 80 25 dumb "'$zeltik'"
if wait_for_exit "$dir"; then
  [ "$(cat "$dir/status")" = 1 ] || fail "exit status $(cat "$dir/status")"
  wait_for 'the terminal type "dumb" cannot move the cursor'
  wait_for "xterm-256color"
fi

# --- F1 shows the help of the main screen, with pages and cross-references ----
current="help"
dir="$(new_dir help)"
start "$dir"
help_row() { screen_text | sed -n "$1p"; }
if wait_for " F1 = Help "; then
  before="$(still_screen)"
  keys F1
  if wait_for "[ Help ]" && wait_for "THE MAIN SCREEN"; then
    [[ "$(help_row 22)" == *"└"*" Press <ESC> to close help screen "*"─────PgDn──┘"* ]] ||
      fail "bottom border of the first page: $(help_row 22)"
    keys PgDn
    wait_for "CHANGING THE MENU" && [[ "$(help_row 22)" == *"PgUp/PgDn──┘"* ]] ||
      fail "bottom border of the second page: $(help_row 22)"
    keys PgUp
    wait_for "THE MAIN SCREEN"
    # The bar stands on the page's first cross-reference, Choice Path.
    keys Enter
    wait_for "CHOICE PATH" && wait_for "Six characters have a meaning of their"
    keys Escape
    for _ in $(seq 50); do screen_text | grep -qF "[ Help ]" || break; sleep 0.1; done
    after="$(still_screen)"
    [ "$after" = "$before" ] || fail "the main screen is not as it was before help"
  fi
fi

# --- Shift+F1 lists a folder with its pause and count ---------------------------
current="directory listing"
dir="$(new_dir listing)"
mkdir "$dir/listme" "$dir/listme/inner"
(cd "$dir/listme" && for i in $(seq -w 1 60); do : > "file$i.txt"; done)
start "$dir"
if wait_for " F1 = Help "; then
  keys S-F1
  if wait_for "[ Filespec ]"; then
    # The first character typed replaces "*.*"; letters become upper case.
    keys -l 'listme\*.*'
    wait_for 'LISTME\*.*'
    keys Enter
    if wait_for "[ Directory ]" && wait_for " Press a key to continue...."; then
      wait_for " .           <DIR>  ..          <DIR>  "
      wait_for " Disk Volume Name: "
      keys Enter
      wait_for " Files found:  60  Press a key...." && keys Enter
      for _ in $(seq 50); do screen_text | grep -qF "[ Directory ]" || break; sleep 0.1; done
      screen_text | grep -qF "[ Directory ]" && fail "the listing did not close"
      wait_for " F1 = Help "
    fi
  fi
fi

# --- Shift+F5 copies a file; a refused copy stays readable --------------------
current="copy file"
dir="$(new_dir copy)"
printf 'copied text\n' > "$dir/source file.txt"
start "$dir"
if wait_for " F1 = Help "; then
  keys S-F5
  if wait_for "[ Copy File ]" && wait_for "Destination File Name:"; then
    # The source by its 8.3 name, as a DOS user would type it.
    keys -l 'SOURCE~1.TXT'
    keys Enter
    keys -l 'COPY.TXT'
    keys Enter
    for _ in $(seq 50); do [ -s "$dir/COPY.TXT" ] && break; sleep 0.1; done
    [ "$(cat "$dir/COPY.TXT" 2>/dev/null)" = "copied text" ] || fail "the file was not copied"
    wait_for " F1 = Help "
    keys S-F5
    if wait_for "[ Copy File ]"; then
      # The fields offer the last names again: Enter on the source, then the
      # source's name as the destination.
      keys Enter
      keys C-u
      keys -l 'SOURCE~1.TXT'
      keys Enter
      wait_for "File cannot be copied onto itself" && wait_for "Press Enter to continue..." && keys Enter
      wait_for " F1 = Help "
      [ "$(cat "$dir/source file.txt")" = "copied text" ] || fail "the refused copy changed the source"
    fi
  fi
fi

# --- Shift+F9 runs a quick key with its prompt ---------------------------------
current="quick key"
dir="$(new_dir quick)"
sed -e 's/^F9 Screen Description = .*/F9 Screen Description = Touch/' \
  -e 's/^F9 Functions DOS Command = .*/F9 Functions DOS Command = touch/' \
  -e 's/^F9 Command Options = .*/F9 Command Options = FIRST.TXT/' \
  -e 's/^F9 Is a Prompt Required = .*/F9 Is a Prompt Required = Y/' \
  "$here/../../data/zk-run.settings" > "$dir/quick.settings"
"$(dirname "$zeltik")/zkcfg" "$dir/quick.settings" "$dir/ZK-RUN.CFG"
start "$dir"
if wait_for " F1 = Help "; then
  keys S-F9
  if wait_for "[ Touch ]" && wait_for "Default Parameters:  FIRST.TXT"; then
    keys -l "QUICK.TXT"
    keys Enter
    wait_for " Press any key to continue..." && keys Enter
    wait_for " F1 = Help "
    [ -e "$dir/FIRST.TXT" ] && [ -e "$dir/QUICK.TXT" ] ||
      fail "the quick key's command did not run with its options and the typed text"
  fi
fi

finish
