#pragma once
// What a cell becomes on a curses terminal: its character as the terminal
// can draw it, and its attribute as curses attributes and a colour pair.
// For the real terminal, once curses has started.

// The wide-character half of ncurses (setcchar, mvadd_wch).
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <cstdint>

#include "platform/base/attribute.h"
#include "platform/terminal/colour_pairs.h"

namespace zk {

struct CursesLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  bool blank = false;  // only the background shows
};

class CellLooks {
 public:
  // Without colour, attributes show as the monochrome adapter's looks.
  void set_up(bool colour, const TerminalPalette& palette);

  // A character in a UTF-8 locale: its Unicode form, or its ASCII look-alike
  // where the terminal would draw that wider or narrower than a cell.
  wchar_t wide_glyph(std::uint8_t ch) const { return wide_glyphs_[ch]; }
  // Elsewhere: a line character of the alternate set, or the look-alike.
  chtype narrow_glyph(std::uint8_t ch) const { return narrow_glyphs_[ch]; }
  // An attribute's look; its colour pair is made at first use.
  CursesLook look_for(Attribute attr);

 private:
  bool colour_ = false;
  TerminalPalette palette_;
  std::array<wchar_t, 256> wide_glyphs_{};
  std::array<chtype, 256> narrow_glyphs_{};
  std::array<CursesLook, 256> looks_{};
  std::array<bool, 256> look_known_{};
  std::array<bool, 16 * 8 + 1> pair_made_{};
};

}  // namespace zk
