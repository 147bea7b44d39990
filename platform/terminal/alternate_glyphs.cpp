#include "platform/terminal/alternate_glyphs.h"

#include "platform/terminal/box_chars.h"

namespace zk {

AlternateGlyph alternate_glyph(std::uint8_t ch) {
  if (auto arms = arms_of(ch)) {
    const bool up = arms->up != LineWeight::None;
    const bool down = arms->down != LineWeight::None;
    const bool left = arms->left != LineWeight::None;
    const bool right = arms->right != LineWeight::None;
    const int mask = (up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0);
    switch (mask) {
      case 0b0011:
        return AlternateGlyph::HorizontalLine;
      case 0b1100:
        return AlternateGlyph::VerticalLine;
      case 0b0101:
        return AlternateGlyph::UpperLeftCorner;
      case 0b0110:
        return AlternateGlyph::UpperRightCorner;
      case 0b1001:
        return AlternateGlyph::LowerLeftCorner;
      case 0b1010:
        return AlternateGlyph::LowerRightCorner;
      case 0b1101:
        return AlternateGlyph::LeftTee;
      case 0b1110:
        return AlternateGlyph::RightTee;
      case 0b0111:
        return AlternateGlyph::TopTee;
      case 0b1011:
        return AlternateGlyph::BottomTee;
      case 0b1111:
        return AlternateGlyph::Cross;
      default:
        return AlternateGlyph::None;
    }
  }
  if (ch >= 0xB0 && ch <= 0xB2) return AlternateGlyph::Checkerboard;
  if (ch == 0xDB) return AlternateGlyph::Block;
  return AlternateGlyph::None;
}

}  // namespace zk
