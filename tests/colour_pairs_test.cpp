/*
 * Checks how a text attribute becomes a colour pair, a bold flag and a blank flag on terminals
 * with differing numbers of colours and pairs. A table of chosen attributes pins exact pair
 * numbers, which follow from how the pairs are packed. A sweep over all 256 attributes then checks
 * what must hold whatever the packing: numbers in range, one pair of colours to a number, and the
 * attribute's own look.
 */
#include "platform/terminal/colour_pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace zk {
namespace {

// The fields are the number of colours, the number of pairs with pair 0 counted, and whether the
// terminal's own colours are light grey on black.
constexpr TerminalPalette kXterm{8, 64, false};  // TERM=xterm, xterm-color, screen
// Pair 0 serves for light grey on black here, so the other 63 combinations fit into pairs 1 to 63,
// like colours included: 1 + foreground * 8 + background, less one past the place left out. Light
// grey on red is 1 + 56 + 1 - 1 = 57.
constexpr TerminalPalette kLinuxConsole{8, 64, true};
// 16 foregrounds on 8 backgrounds need pairs 1 to 128, which fit, so brightness goes into the
// colour number instead of bold.
constexpr TerminalPalette kXterm16{16, 256, false};
constexpr TerminalPalette kXterm256{256, 65536, false};

TEST(ColourPairs, DrawsEachAttributeInItsColours) {
  struct Case {
    const char* why;
    TerminalPalette palette;
    Attribute attr;
    // A blank cell shows its background alone; its foreground is then another colour, as in pair
    // 25 (3 on 4) for blue on blue.
    CellColours want;
  };
  // On xterm the 56 pairs of unlike colours come first: 1 + foreground * 7 + background, the
  // background less one when it is above the foreground. Blue on light grey (4 on 7) is 1 + 28 + 6
  // = 35. Like colours follow from 57, but 57 to 63 hold only seven of the eight, so 0x7F is drawn
  // blank.
  const Case cases[] = {
      {"8 colours: light grey on black is an explicit pair",
       kXterm,
       0x07,
       {1 + 7 * 7 + 0, 7, 0, false, false}},
      {"8 colours: bright white on black is that pair in bold", kXterm, 0x0F, {50, 7, 0, true, false}},
      {"8 colours: blue on light grey", kXterm, 0x71, {1 + 4 * 7 + 6, 4, 7, false, false}},
      {"8 colours: yellow on blue", kXterm, 0x1E, {1 + 3 * 7 + 3, 3, 4, true, false}},
      {"8 colours: black on red, the first pair", kXterm, 0x40, {1, 0, 1, false, false}},
      {"8 colours: blue on blue shows its background",
       kXterm,
       0x11,
       {short(1 + 3 * 7 + 3), 3, 4, false, true}},
      {"8 colours: black on black shows its background", kXterm, 0x00, {1 + 7 * 7 + 0, 7, 0, false, true}},
      {"8 colours: dark grey on black keeps its glyph", kXterm, 0x08, {57, 0, 0, true, false}},
      {"8 colours: yellow on brown keeps its glyph", kXterm, 0x6E, {57 + 3, 3, 3, true, false}},
      {"8 colours: bright white on light grey shows its background", kXterm, 0x7F, {7, 0, 7, true, true}},
      {"8 colours: the blink bit is left to the caller", kXterm, 0x87, {50, 7, 0, false, false}},
      {"Linux console: light grey on black is its own colours",
       kLinuxConsole,
       0x07,
       {0, -1, -1, false, false}},
      {"Linux console: bright white on black too, in bold", kLinuxConsole, 0x0F, {0, -1, -1, true, false}},
      {"Linux console: black on black has a pair", kLinuxConsole, 0x00, {1, 0, 0, false, false}},
      {"Linux console: light grey on light grey, the last pair",
       kLinuxConsole,
       0x77,
       {63, 7, 7, false, false}},
      {"Linux console: blue on light grey", kLinuxConsole, 0x71, {4 * 8 + 7 + 1, 4, 7, false, false}},
      {"Linux console: after its own colours the numbers close up",
       kLinuxConsole,
       0x47,
       {57, 7, 1, false, false}},
      {"16 colours: bright white on blue is colour 15",
       kXterm16,
       0x1F,
       {1 + 15 * 8 + 4, 15, 4, false, false}},
      {"16 colours: light grey on black", kXterm16, 0x07, {1 + 7 * 8, 7, 0, false, false}},
      {"16 colours: blue on blue keeps its pair", kXterm16, 0x11, {1 + 4 * 8 + 4, 4, 4, false, false}},
      {"256 colours: dark grey on black is colour 8", kXterm256, 0x08, {1 + 8 * 8, 8, 0, false, false}},
      {"16 colours but 64 pairs: bright as bold",
       TerminalPalette{16, 64, false},
       0x1F,
       {1 + 7 * 7 + 4, 7, 4, true, false}},
      {"8 pairs: past them the terminal's own colours",
       TerminalPalette{8, 8, false},
       0x71,
       {0, -1, -1, false, false}},
      {"8 pairs: the first pairs still serve", TerminalPalette{8, 8, false}, 0x10, {4, 0, 4, false, false}},
  };
  for (const Case& c : cases) {
    const CellColours got = cell_colours(c.attr, c.palette);
    EXPECT_EQ(got.pair, c.want.pair) << c.why;
    EXPECT_EQ(got.foreground, c.want.foreground) << c.why;
    EXPECT_EQ(got.background, c.want.background) << c.why;
    EXPECT_EQ(got.bold, c.want.bold) << c.why;
    EXPECT_EQ(got.blank, c.want.blank) << c.why;
  }
}

// Over all 256 attributes: every pair number is within the terminal's
// pairs and stands for one pair of colours, and what shows (glyph colour,
// background, bold) is the attribute's own, with pair 0 only where the
// terminal's own colours are the attribute's.
TEST(ColourPairs, FitEveryAttributeIntoTheTerminalsPairs) {
  const TerminalPalette palettes[] = {kXterm, kLinuxConsole, kXterm16, kXterm256};
  // Attributes have blue in bit 0 and red in bit 2, the terminal's colours the other way round:
  // blue, 1, becomes 4 and brown, 6, becomes 3.
  constexpr short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (const TerminalPalette& palette : palettes) {
    std::map<short, std::pair<short, short>> made;
    for (int a = 0; a < 256; ++a) {
      const auto attr = static_cast<Attribute>(a);
      const CellColours cell = cell_colours(attr, palette);
      ASSERT_LT(cell.pair, palette.pairs) << a;
      short foreground = kAnsi[attr & 7];
      const short background = kAnsi[(attr >> 4) & 7];
      if (palette.colours >= 16 && (attr & 8)) foreground = static_cast<short>(foreground + 8);
      EXPECT_EQ(cell.bold, palette.colours < 16 && (attr & 8) != 0) << a;
      if (cell.pair == 0) {
        // Pair 0 comes with -1 for both colours, so the comparisons further down would not fit it.
        EXPECT_TRUE(palette.default_grey_on_black && foreground == 7 && background == 0) << a;
        continue;
      }
      // emplace leaves an earlier entry alone: the first attribute to use a pair fixes its
      // colours, and a later one with other colours fails.
      const auto [it, fresh] = made.emplace(cell.pair, std::pair{cell.foreground, cell.background});
      EXPECT_EQ(it->second, (std::pair{cell.foreground, cell.background}))
          << "pair " << cell.pair << " at " << a;
      EXPECT_EQ(cell.background, background) << a;
      if (cell.blank) {
        EXPECT_EQ(foreground, background) << a;
        EXPECT_NE(cell.foreground, cell.background) << a;
      } else {
        EXPECT_EQ(cell.foreground, foreground) << a;
      }
    }
  }
}

}  // namespace
}  // namespace zk
