#pragma once
// The line and frame characters of code page 437, described by their arms
// (up, down, left, right; each none, single or double), so that a line
// drawn across another can pick the right junction character.

#include <cstdint>
#include <optional>

namespace zk {

// The kit's border styles; the same numbers name its line styles (lines
// exist for styles 0 to 3 only).
enum class BorderStyle : int {
  Single = 0,
  Double = 1,
  DoubleVertical = 2,    // double vertical and single horizontal lines
  DoubleHorizontal = 3,  // single vertical and double horizontal lines
  HalfBlock = 4,         // CP437 0xDC, 0xDD, 0xDE and 0xDF
  None = 5,              // no border: the inside is the whole window
};

enum class LineWeight : std::uint8_t { None = 0, Single = 1, Double = 2 };

struct Arms {
  LineWeight up = LineWeight::None;
  LineWeight down = LineWeight::None;
  LineWeight left = LineWeight::None;
  LineWeight right = LineWeight::None;
  bool any() const {
    return up != LineWeight::None || down != LineWeight::None || left != LineWeight::None ||
           right != LineWeight::None;
  }
};

// The arms of a CP437 line character, or nothing for any other byte.
std::optional<Arms> arms_of(std::uint8_t ch);

// The CP437 character closest to a set of arms. Arms on one axis that
// differ in weight take the weight given as preferred for that axis.
std::uint8_t char_for_arms(Arms arms, LineWeight preferred_horizontal, LineWeight preferred_vertical);

// The characters of the border styles 0 to 4.
struct BorderChars {
  std::uint8_t top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};
std::optional<BorderChars> border_chars(BorderStyle style);

// Weights of the horizontal and vertical lines of line style 0 to 3.
struct LineStyleWeights {
  LineWeight horizontal;
  LineWeight vertical;
};
std::optional<LineStyleWeights> line_style_weights(BorderStyle style);

}  // namespace zk
