#include "platform/terminal/colour_pairs.h"

#include <array>

namespace zk {
namespace {

// DOS colour numbers in ANSI order.
constexpr std::array<short, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr short kWhite = 7;

// Pair numbers of a terminal with too few pairs for every combination and
// colours of its own that are unknown: the 56 with different colours first,
// then bright on the same colour (visible where bold brightens) as far as
// pairs remain. With 63 pairs bright white on light grey, the two nearest
// colours, is the one left to show its background only.
short short_pair(short foreground, short background, bool bold) {
  if (foreground != background) {
    return static_cast<short>(1 + foreground * 7 + (background < foreground ? background : background - 1));
  }
  return bold ? static_cast<short>(57 + foreground) : 0;
}

}  // namespace

CellColours cell_colours(Attribute attr, const TerminalPalette& palette) {
  CellColours cell;
  short foreground = kAnsiColour[attr & 0x07];
  const short background = kAnsiColour[(attr >> 4) & 0x07];
  const bool bright = (attr & 0x08) != 0;
  const int usable = palette.pairs - 1;
  const bool sixteen = palette.colours >= 16 && usable >= 16 * 8;
  if (bright) {
    if (sixteen) {
      foreground = static_cast<short>(foreground + 8);
    } else {
      cell.bold = true;
    }
  }
  if (palette.default_grey_on_black && foreground == kWhite && background == 0) return cell;

  short pair = 0;
  if (usable >= (sixteen ? 16 * 8 : 8 * 8)) {
    pair = static_cast<short>(1 + foreground * 8 + background);
  } else if (palette.default_grey_on_black) {
    // Every combination but the terminal's own: one pair each.
    const int index = foreground * 8 + background;
    pair = static_cast<short>(index < kWhite * 8 ? index + 1 : index);
  } else {
    pair = short_pair(foreground, background, cell.bold);
    if (foreground == background && (pair == 0 || pair > usable)) {
      // Only the background shows: a blank over it in a pair of another
      // foreground, one of the first 56.
      cell.blank = true;
      foreground = static_cast<short>(kWhite - background);
      pair = short_pair(foreground, background, false);
    }
  }
  if (pair > usable) return CellColours{0, -1, -1, cell.bold, false};
  cell.pair = pair;
  cell.foreground = foreground;
  cell.background = background;
  return cell;
}

}  // namespace zk
