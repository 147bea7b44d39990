#include "platform/terminal/cell_looks.h"

#include <cwchar>

#include "platform/base/cp437.h"
#include "platform/terminal/alternate_glyphs.h"
#include "platform/terminal/monochrome.h"

namespace zk {
namespace {

// Read from the terminal's acs_map, which exists only once curses has
// started.
chtype alternate_char(AlternateGlyph glyph) {
  switch (glyph) {
    case AlternateGlyph::HorizontalLine:
      return ACS_HLINE;
    case AlternateGlyph::VerticalLine:
      return ACS_VLINE;
    case AlternateGlyph::UpperLeftCorner:
      return ACS_ULCORNER;
    case AlternateGlyph::UpperRightCorner:
      return ACS_URCORNER;
    case AlternateGlyph::LowerLeftCorner:
      return ACS_LLCORNER;
    case AlternateGlyph::LowerRightCorner:
      return ACS_LRCORNER;
    case AlternateGlyph::LeftTee:
      return ACS_LTEE;
    case AlternateGlyph::RightTee:
      return ACS_RTEE;
    case AlternateGlyph::TopTee:
      return ACS_TTEE;
    case AlternateGlyph::BottomTee:
      return ACS_BTEE;
    case AlternateGlyph::Cross:
      return ACS_PLUS;
    case AlternateGlyph::Checkerboard:
      return ACS_CKBOARD;
    case AlternateGlyph::Block:
      return ACS_BLOCK;
    case AlternateGlyph::None:
      break;
  }
  return 0;
}

}  // namespace

void CellLooks::set_up(bool colour, const TerminalPalette& palette) {
  colour_ = colour;
  palette_ = palette;
  for (int byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<std::uint8_t>(byte);
    wchar_t wide = static_cast<wchar_t>(cp437_to_unicode(ch));
    // A glyph the terminal would draw wider or narrower than a cell would
    // shift the rest of the row.
    if (::wcwidth(wide) != 1) wide = static_cast<wchar_t>(cp437_ascii_fallback(ch));
    wide_glyphs_[byte] = wide;

    const AlternateGlyph glyph = alternate_glyph(ch);
    narrow_glyphs_[byte] = glyph != AlternateGlyph::None
                               ? alternate_char(glyph)
                               : static_cast<unsigned char>(cp437_ascii_fallback(ch));
  }
}

CursesLook CellLooks::look_for(Attribute attr) {
  if (look_known_[attr]) return looks_[attr];
  CursesLook look;
  if (!colour_) {
    const Attribute mono = monochrome_attribute(attr);
    if ((mono & 0x70) == 0x70) look.attrs |= A_REVERSE;
    if (mono & 0x08) look.attrs |= A_BOLD;
    if (mono & 0x80) look.attrs |= A_BLINK;
  } else {
    const CellColours cell = cell_colours(attr, palette_);
    if (cell.bold) look.attrs |= A_BOLD;
    if (attr & 0x80) look.attrs |= A_BLINK;
    // Pairs are made as colours are first used.
    if (cell.pair != 0 && !pair_made_[cell.pair]) {
      pair_made_[cell.pair] = init_pair(cell.pair, cell.foreground, cell.background) == OK;
    }
    if (pair_made_[cell.pair]) look.pair = cell.pair;
    look.blank = cell.blank;
  }
  looks_[attr] = look;
  look_known_[attr] = true;
  return look;
}

}  // namespace zk
