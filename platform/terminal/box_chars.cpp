#include "platform/terminal/box_chars.h"

#include <array>

namespace zk {
namespace {

using W = LineWeight;
constexpr W N = W::None, S = W::Single, D = W::Double;

struct BoxChar {
  std::uint8_t ch;
  Arms arms;  // up, down, left, right
};

// clang-format off
constexpr std::array<BoxChar, 40> kBoxChars = {{
    {0xC4, {N, N, S, S}}, {0xB3, {S, S, N, N}}, {0xDA, {N, S, N, S}},
    {0xBF, {N, S, S, N}}, {0xC0, {S, N, N, S}}, {0xD9, {S, N, S, N}},
    {0xC3, {S, S, N, S}}, {0xB4, {S, S, S, N}}, {0xC2, {N, S, S, S}},
    {0xC1, {S, N, S, S}}, {0xC5, {S, S, S, S}},
    {0xCD, {N, N, D, D}}, {0xBA, {D, D, N, N}}, {0xC9, {N, D, N, D}},
    {0xBB, {N, D, D, N}}, {0xC8, {D, N, N, D}}, {0xBC, {D, N, D, N}},
    {0xCC, {D, D, N, D}}, {0xB9, {D, D, D, N}}, {0xCB, {N, D, D, D}},
    {0xCA, {D, N, D, D}}, {0xCE, {D, D, D, D}},
    {0xD5, {N, S, N, D}}, {0xB8, {N, S, D, N}}, {0xD4, {S, N, N, D}},
    {0xBE, {S, N, D, N}}, {0xC6, {S, S, N, D}}, {0xB5, {S, S, D, N}},
    {0xD1, {N, S, D, D}}, {0xCF, {S, N, D, D}}, {0xD8, {S, S, D, D}},
    {0xD6, {N, D, N, S}}, {0xB7, {N, D, S, N}}, {0xD3, {D, N, N, S}},
    {0xBD, {D, N, S, N}}, {0xC7, {D, D, N, S}}, {0xB6, {D, D, S, N}},
    {0xD2, {N, D, S, S}}, {0xD0, {D, N, S, S}}, {0xD7, {D, D, S, S}},
}};
// clang-format on

bool same(const Arms& a, const Arms& b) {
  return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right;
}

// Both arms of an axis get one weight: CP437 has no character whose two
// horizontal (or two vertical) arms differ.
void unify(W& first, W& second, W preferred) {
  if (first != N && second != N && first != second) {
    first = second = preferred;
  }
}

}  // namespace

std::optional<Arms> arms_of(std::uint8_t ch) {
  // Looked up for every cell a line passes and its neighbours, so by index.
  static const auto kByChar = [] {
    std::array<std::optional<Arms>, 256> table{};
    for (const auto& box : kBoxChars) table[box.ch] = box.arms;
    return table;
  }();
  return kByChar[ch];
}

std::uint8_t char_for_arms(Arms arms, LineWeight preferred_horizontal, LineWeight preferred_vertical) {
  unify(arms.left, arms.right, preferred_horizontal);
  unify(arms.up, arms.down, preferred_vertical);
  // A line end with one arm only is drawn as the straight line.
  const bool horizontal = arms.left != N || arms.right != N;
  const bool vertical = arms.up != N || arms.down != N;
  if (horizontal && !vertical) {
    arms.left = arms.right = arms.left != N ? arms.left : arms.right;
  } else if (vertical && !horizontal) {
    arms.up = arms.down = arms.up != N ? arms.up : arms.down;
  }
  // Corners and tees need one weight per axis; the same weight is used on
  // both arms of an axis by unify, so only the two axes can differ.
  for (const auto& box : kBoxChars) {
    if (same(box.arms, arms)) return box.ch;
  }
  return ' ';
}

std::optional<BorderChars> border_chars(BorderStyle style) {
  switch (style) {
    case BorderStyle::Single:
      return BorderChars{0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};
    case BorderStyle::Double:
      return BorderChars{0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};
    case BorderStyle::DoubleVertical:
      return BorderChars{0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD};
    case BorderStyle::DoubleHorizontal:
      return BorderChars{0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE};
    // Half blocks that hug the inside: lower halves above it, upper halves
    // below it, right halves on its left and left halves on its right.
    case BorderStyle::HalfBlock:
      return BorderChars{0xDC, 0xDC, 0xDC, 0xDE, 0xDD, 0xDF, 0xDF, 0xDF};
    default:
      return std::nullopt;
  }
}

std::optional<LineStyleWeights> line_style_weights(BorderStyle style) {
  switch (style) {
    case BorderStyle::Single:
      return LineStyleWeights{S, S};
    case BorderStyle::Double:
      return LineStyleWeights{D, D};
    case BorderStyle::DoubleVertical:
      return LineStyleWeights{S, D};
    case BorderStyle::DoubleHorizontal:
      return LineStyleWeights{D, S};
    default:
      return std::nullopt;
  }
}

}  // namespace zk
