#pragma once
// The characters of a terminal's alternate character set that stand for
// CP437's lines, shades and block where the terminal cannot show Unicode.
// Double lines become single ones: the set has no others.

#include <cstdint>

namespace zk {

enum class AlternateGlyph : std::uint8_t {
  None,  // the byte has no such character; an ASCII look-alike shows it
  HorizontalLine,
  VerticalLine,
  UpperLeftCorner,
  UpperRightCorner,
  LowerLeftCorner,
  LowerRightCorner,
  LeftTee,  // the vertical line with an arm to the right
  RightTee,
  TopTee,  // the horizontal line with an arm down
  BottomTee,
  Cross,
  Checkerboard,
  Block,
};

AlternateGlyph alternate_glyph(std::uint8_t ch);

}  // namespace zk
