#pragma once
// The colour pairs of a curses terminal that show the PC's attributes: which
// pair a cell's colours use and what the pair is made of, for terminals with
// pairs for every combination and for those with too few (8 colours and 64
// pairs, pair 0 being the terminal's own colours).

#include "platform/base/attribute.h"

namespace zk {

// What the terminal offers.
struct TerminalPalette {
  int colours = 8;  // COLORS
  int pairs = 64;   // COLOR_PAIRS, pair 0 included
  // The terminal's own colours are light grey on black (the Linux console),
  // so pair 0 can stand for that attribute.
  bool default_grey_on_black = false;
};

// How an attribute's colours are drawn; the blink bit is the caller's.
struct CellColours {
  short pair = 0;         // 0: the terminal's own colours
  short foreground = -1;  // what the pair is made of: ANSI colours, -1 the
  short background = -1;  // terminal's own (pair 0)
  bool bold = false;      // bright shown as bold, the terminal having 8 colours
  // The foreground equals the background: only the background shows, and
  // the cell is drawn as a blank in a pair of another foreground.
  bool blank = false;
};

CellColours cell_colours(Attribute attr, const TerminalPalette& palette);

}  // namespace zk
