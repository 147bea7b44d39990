/*
 * Runs a table of code page 437 bytes through alternate_glyph() and compares each result with the
 * expected glyph, None included.
 */
#include "platform/terminal/alternate_glyphs.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

using G = AlternateGlyph;

TEST(AlternateGlyphs, FramesShadesAndBlocksKeepTheirShapeWithoutUnicode) {
  struct Case {
    // Unsigned because the codes go past 0x7F: 0xC4 is 196, which a signed char can't hold and
    // brace initialization would reject.
    std::uint8_t ch;
    AlternateGlyph want;
    const char* why;
  };
  // Line weight is dropped, so different bytes may share a glyph: 0xC4 and 0xCD both give
  // HorizontalLine. None is an expected result too, as for 0xDC.
  const Case cases[] = {
      {0xC4, G::HorizontalLine, "single horizontal line"},
      {0xCD, G::HorizontalLine, "double horizontal line, drawn single"},
      {0xBA, G::VerticalLine, "double vertical line, drawn single"},
      {0xDA, G::UpperLeftCorner, "single top-left corner"},
      {0xBB, G::UpperRightCorner, "double top-right corner"},
      {0xD4, G::LowerLeftCorner, "bottom-left corner, single up and double right"},
      {0xD9, G::LowerRightCorner, "single bottom-right corner"},
      {0xC7, G::LeftTee, "double vertical with a single arm right"},
      {0xB5, G::RightTee, "single vertical with a double arm left"},
      {0xD1, G::TopTee, "double horizontal with a single arm down"},
      {0xCA, G::BottomTee, "double horizontal with a double arm up"},
      {0xD8, G::Cross, "mixed cross"},
      {0xB0, G::Checkerboard, "light shade"},
      {0xB2, G::Checkerboard, "dark shade"},
      {0xDB, G::Block, "full block"},
      {0xDC, G::None, "lower half block: an ASCII look-alike"},
      {0xFE, G::None, "small square"},
      {'A', G::None, "a letter is itself"},
  };
  for (const Case& c : cases) {
    // EXPECT, not ASSERT, so one mismatch doesn't hide later rows; the text tells which row
    // failed.
    EXPECT_EQ(alternate_glyph(c.ch), c.want) << c.why;
  }
}

}  // namespace
}  // namespace zk
