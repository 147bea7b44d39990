#!/usr/bin/env bash
# End-to-end tests of the colours written to the terminal, in tmux: every
# colour explicit on terminals of 8 colours and 64 pairs (TERM=xterm,
# xterm-color), whose own colours may be xterm's black on white, while the
# Linux console keeps its own light grey on black; and the output of
# commands on the command screens in the screen's colours.
#
#   run_colours.sh ZELTIK-BINARY SHIPPED-DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_common.sh"

# The colours of every cell as the pane holds them, a line of
# "FOREGROUND/BACKGROUND" words a row, in SGR numbers: 39 and 49 are the
# terminal's own. What capture-pane writes changes the colours from cell to
# cell across the lines, so they are followed from the top.
colour_map() {
  screen_colours | perl -CS -e '
    my ($fg, $bg) = (39, 49);
    while (my $line = <STDIN>) {
      chomp $line;
      my @cells;
      while ($line =~ /\G(?:\e\[([0-9;]*)m|(.))/g) {
        if (defined $1) {
          my @p = length $1 ? split(/;/, $1) : (0);
          while (@p) {
            my $p = shift @p;
            if ($p == 0) { ($fg, $bg) = (39, 49) }
            elsif (($p >= 30 && $p <= 37) || $p == 39 || ($p >= 90 && $p <= 97)) { $fg = $p }
            elsif (($p >= 40 && $p <= 47) || $p == 49 || ($p >= 100 && $p <= 107)) { $bg = $p }
            elsif ($p == 38 || $p == 48) {
              my $n = shift(@p) == 5 ? "5;" . shift(@p) : "2;" . join(";", splice(@p, 0, 3));
              if ($p == 38) { $fg = "38;$n" } else { $bg = "48;$n" }
            }
          }
          next;
        }
        push @cells, "$fg/$bg";
      }
      print join(" ", @cells), "\n";
    }'
}
# One cell's colours; rows and columns 1-based.
cell_colours() { colour_map | sed -n "$1p" | cut -d' ' -f"$2"; }

expect_colours() {
  local row="$1" col="$2" want="$3" what="$4" got
  got="$(cell_colours "$row" "$col")"
  [ "$got" = "$want" ] || fail "$what: row $row column $col in ${got:-nothing}, not $want"
}

# The first row (1-based) that shows the text.
row_of() { screen_text | grep -nF -- "$1" | head -1 | cut -d: -f1; }

# TERM, then the colours (SGR) of light grey on black, attribute 7, as the
# terminal is to be given them: the shadows' and the DOS shell's.
grey_on_black_cases=(
  "xterm 37/40"
  "xterm-color 37/40"
  "xterm-256color 37/40"
  "linux 39/49"
)
for case in "${grey_on_black_cases[@]}"; do
  read -r term grey <<< "$case"

  current="shadows and the DOS shell, TERM=$term"
  dir="$(new_dir "shadow-$term")"
  launch "$dir" 80 25 "$term" "'$zeltik'"
  if wait_for " F1 = Help "; then
    keys F1
    if wait_for "Press <ESC> to close help screen"; then
      # The help window's shadow: two columns right of it, a row below it.
      expect_colours 6 73 "$grey" "the shadow's right columns"
      expect_colours 6 74 "$grey" "the shadow's right columns"
      expect_colours 23 11 "$grey" "the shadow's bottom row"
      expect_colours 23 74 "$grey" "the shadow's corner"
      keys Escape
    fi
    wait_gone "Press <ESC> to close help screen"
    keys S-F6
    if wait_for "Type EXIT to return to ZELTIK..."; then
      expect_colours 1 1 "$grey" "the DOS shell's note"
      # shellcheck disable=SC2016  # for the shell in the pane to expand
      keys 'echo output-$((6 * 7))' Enter
      if wait_for "output-42"; then
        expect_colours "$(row_of "output-42")" 1 "$grey" "what a command writes in the DOS shell"
      fi
      keys "exit" Enter
      wait_for " F1 = Help "
    fi
    # A shell run (choice 1, "@ls -la") writes on the screen cleared to
    # light grey on black, not in the menu window's colours.
    keys 1
    if wait_for "Press any key to continue!!"; then
      expect_colours "$(row_of "ZK-RUN.CFG")" 1 "$grey" "a shell run's output"
      expect_colours "$(row_of "Press any key to continue!!")" 4 "$grey" "the pause after a shell run"
      keys Enter
      wait_for " F1 = Help "
    fi
  fi
done

# Under TERM=xterm (8 colours, 64 pairs) no cell of these screens is left
# to the terminal's own background, which in xterm is white.
expect_own_colours_nowhere() {
  local rows
  rows="$(colour_map | grep -n '/49' | cut -d: -f1 | tr '\n' ' ')"
  [ -z "$rows" ] || fail "$1: rows $rows have cells in the terminal's own background"
}
current="no cell in the terminal's own colours, TERM=xterm"
dir="$(new_dir "own-colours")"
launch "$dir" 80 25 xterm "'$zeltik'"
if wait_for " F1 = Help "; then
  expect_own_colours_nowhere "the main screen"
  keys F1
  wait_for "Press <ESC> to close help screen" && expect_own_colours_nowhere "the help window"
  keys Escape
  wait_gone "Press <ESC> to close help screen"
  keys M
  if wait_for "Change Colors"; then
    expect_own_colours_nowhere "the settings bar"
    keys Right Enter
    wait_for "Modify Screen Colors" && expect_own_colours_nowhere "the colour editor"
  fi
fi

# The check disk screen is cleared to INPUT WINDOW NORMAL TEXT, black on
# light grey in the shipped settings, and CHKDSK writes over it.
for term in xterm xterm-256color; do
  current="CHKDSK's output, TERM=$term"
  dir="$(new_dir "chkdsk-$term")"
  launch "$dir" 80 25 "$term" "'$zeltik'"
  if wait_for " F1 = Help "; then
    keys S-F4
    if wait_for "Enter Drive"; then
      keys Enter
      if wait_for "bytes total disk space"; then
        row="$(row_of "bytes total disk space")"
        expect_colours "$row" 13 30/47 "CHKDSK's output"
        expect_colours "$((row + 1))" 13 30/47 "CHKDSK's second line"
        keys Enter
        wait_for " F1 = Help "
      fi
    fi
  fi
done

finish
