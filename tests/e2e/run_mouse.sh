#!/usr/bin/env bash
# End-to-end tests of the mouse in tmux: a click that ends a dialog, a menu
# or a list stays there. The button is held as a hand holds it, so it is
# still down when the main screen comes back; the main screen must neither
# open the Modify menu nor select or run a choice with it.
#
#   run_mouse.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

modify_bar="Modify      Move      Add"

# Checks, a while after the last click, that the main screen is back on the
# page with the pointer on the choice (1-based row and column of the pointer)
# and that nothing else came up: no Modify bar, no window, no command run.
#   expect_main_screen PAGE POINTER-ROW POINTER-COLUMN
expect_main_screen() {
  wait_for " Menu $1  OF 3 " && expect_pointer "$2" "$3" "the highlight"
  sleep 0.5
  local text
  text="$(screen_text)"
  grep -qF -- "$modify_bar" <<<"$text" && fail "the Modify bar came up"
  grep -qF -- "Press any key to continue!!" <<<"$text" && fail "a choice ran"
  grep -qF -- " F1 = Help " <<<"$text" || fail "the main screen is not there"
  # Between its frame, the menu's rows hold no line of another window.
  local line
  while IFS= read -r line; do
    [[ "${line:1:78}" == *[═║╔╗╚╝╓╖╙╜─│┌┐└┘]* ]] && fail "a window is open over the menu: $line"
  done < <(sed -n 6,22p <<<"$text")
  pointer_at "$2" "$3" || fail "the highlight moved away from row $2"
  [ -s "$dir/status" ] && fail "the program ended"
}

# --- a right click that ends a dialog opened by a key ------------------------
for dialog in "g: Choose Page to Goto " "e: Editing Menu Selection " "p: Enter New Page Name "; do
  key="${dialog%%:*}" title="${dialog#*:}"
  current="right click ending the dialog of key $key"
  dir="$(new_dir "right-$key")"
  start "$dir"
  if wait_for " F1 = Help "; then
    keys "$key"
    if wait_for "$title"; then
      click 20 40 2
      wait_gone "$title" && expect_main_screen 1 7 3
    fi
  fi
done

# --- a click in the choose-page list -------------------------------------------
# Page 2's name stands on row 15 (1-based) of the list of three pages.
current="page list after a right click at row 11"
dir="$(new_dir list-after-right)"
start "$dir"
if wait_for " F1 = Help "; then
  click 11 20 2
  if wait_for "$modify_bar"; then
    keys Escape
    wait_gone "$modify_bar"
    keys g
    wait_for " Choose Page to Goto " && click 15 31 && expect_main_screen 2 7 3
  fi
fi

current="page list over the cell clicked before"
dir="$(new_dir list-over-click)"
start "$dir"
if wait_for " F1 = Help "; then
  click 11 20
  expect_pointer 11 3 "a click on choice 3"
  keys g
  wait_for " Choose Page to Goto " && click 15 31 && expect_main_screen 2 7 3
fi

# --- a click that ends the settings menu ---------------------------------------
current="Cancel in the settings over the cell clicked before"
dir="$(new_dir settings-cancel)"
start "$dir"
if wait_for " F1 = Help "; then
  click 11 20
  expect_pointer 11 3 "a click on choice 3"
  keys m
  if wait_for "[ Select Item to Modify ]"; then
    click 2 73
    wait_for "Cancel" && click 5 68 && wait_gone "Cancel" && expect_main_screen 1 11 3
  fi
fi

finish
