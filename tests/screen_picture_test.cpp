/*
 * Checks the comparison of a screen region with a drawn picture, and the printing of a region in
 * that same form. The fixture paints two boxes; a test may then spoil some cells, ask
 * shows_picture about a region, and compare its verdict or its full message. The screen holds code
 * page 437 bytes while the pictures are UTF-8 text, so a match also proves the translation between
 * the two. Colours are drawn as a second grid of letters, which a ColourKey turns into attribute
 * bytes.
 */
#include "tests/support/screen_picture.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zk::test {
namespace {

// An attribute byte has the background in its high half and the foreground in its low half. The
// wrong-colour test relies on 0x1E having a letter here and 0x4F having none.
const ColourKey kKey = {{'b', 0x1B}, {'n', 0x1E}, {'W', 0x1F}, {'h', 0x70}, {'s', 0x17}, {'.', 0x07}};

// Fills one cell per byte from col to the right, without wrapping at the end of a row. The cast
// makes a byte such as 0xC4 the number 196 even where char is signed.
void put(ScreenImage& screen, int row, int col, std::string_view bytes, Attribute attr) {
  for (const char byte : bytes) screen.at(row, col++) = Cell{static_cast<std::uint8_t>(byte), attr};
}

// A single-line box at row 2 col 10 and a double-line one at row 10 col 30,
// written byte by byte as the screen holds them.
class ScreenPictureTest : public testing::Test {
 protected:
  ScreenPictureTest() {
    // Every cell starts as a blank in 0x07, which is what the '.' margin of a colour grid expects.
    for (Cell& cell : screen.cells) cell = Cell{' ', 0x07};
    put(screen, 2, 10, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF", 0x1B);
    put(screen, 3, 10, "\xB3", 0x1B);
    // Six cells, cols 11 to 16, which is why the right-hand bar goes to col 17.
    put(screen, 3, 11, " Name ", 0x1E);
    put(screen, 3, 17, "\xB3", 0x1B);
    put(screen, 4, 10, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9", 0x1B);

    put(screen, 10, 30, "\xC9\xCD\xCD\xCD\xCD\xCD\xBB", 0x1F);
    put(screen, 11, 30, "\xBA\x10Run\x11\xBA", 0x1F);
    // Repaints the five inner cells of the row just written, so the bars at cols 30 and 36 keep
    // 0x1F. In code page 437 the bytes 0x10 and 0x11 are the glyphs ► and ◄.
    put(screen, 11, 31, "\x10Run\x11", 0x70);
    put(screen, 12, 30, "\xBA\xB0\xB0\xB0\xB0\xB0\xBA", 0x1F);
    put(screen, 12, 31, "\xB0\xB0\xB0\xB0\xB0", 0x17);
    put(screen, 13, 30, "\xC8\xCD\xCD\xCD\xCD\xCD\xBC", 0x1F);
  }

  ScreenImage screen;
};

TEST_F(ScreenPictureTest, BoxesMatchTheirPictures) {
  // This window starts one row above and one column left of the box, so its margin would also
  // catch a box that spills over its edge.
  EXPECT_TRUE(shows_picture(screen, 1, 9,
                            {
                                "          ",
                                " ┌──────┐ ",
                                " │ Name │ ",
                                " └──────┘ ",
                            },
                            {
                                "..........",
                                ".bbbbbbbb.",
                                ".bnnnnnnb.",
                                ".bbbbbbbb.",
                            },
                            kKey));
  EXPECT_TRUE(shows_picture(screen, 10, 30,
                            {
                                "╔═════╗",
                                "║►Run◄║",
                                "║░░░░░║",
                                "╚═════╝",
                            },
                            {
                                "WWWWWWW",
                                "WhhhhhW",
                                "WsssssW",
                                "WWWWWWW",
                            },
                            kKey));
}

TEST_F(ScreenPictureTest, WrongCharacterShowsBothPicturesWithTheRowMarked) {
  // The row runs bar, blank, N, a from col 10, so col 13 is the a of "Name". The attribute stays,
  // which is why the colours are reported once, "as expected", and the text twice.
  screen.at(3, 13).ch = 'u';
  const auto result = shows_picture(screen, 2, 10, {"┌──────┐", "│ Name │", "└──────┘"},
                                    {"bbbbbbbb", "bnnnnnnb", "bbbbbbbb"}, kKey);
  ASSERT_FALSE(result);
  EXPECT_EQ(std::string(result.message()),
            R"(the window at row 2 col 10, 3 rows of 8 cells, differs ('>' marks a differing row, '^' a cell):
text expected:
     2 "┌──────┐"
  >  3 "│ Name │"
     4 "└──────┘"
text actual:
     2 "┌──────┐"
  >  3 "│ Nume │"
           ^
     4 "└──────┘"
colours as expected:
     2 "bbbbbbbb"
     3 "bnnnnnnb"
     4 "bbbbbbbb"
)");
}

TEST_F(ScreenPictureTest, WrongColourShowsBothGridsAndTheAttributesTheKeyLacks) {
  // 0x1E is in the key and shows as n, while 0x4F below is not and shows as ?. Two cells get 0x4F
  // so that the last line of the message has both a first place to name and a remainder to count.
  screen.at(11, 33).attr = 0x1E;
  screen.at(12, 31).attr = 0x4F;
  screen.at(12, 32).attr = 0x4F;
  const auto result = shows_picture(screen, 10, 30, {"╔═════╗", "║►Run◄║", "║░░░░░║"},
                                    {"WWWWWWW", "WhhhhhW", "WsssssW"}, kKey);
  ASSERT_FALSE(result);
  EXPECT_EQ(
      std::string(result.message()),
      R"(the window at row 10 col 30, 3 rows of 7 cells, differs ('>' marks a differing row, '^' a cell):
text as expected:
    10 "╔═════╗"
    11 "║►Run◄║"
    12 "║░░░░░║"
colours expected:
    10 "WWWWWWW"
  > 11 "WhhhhhW"
  > 12 "WsssssW"
colours actual:
    10 "WWWWWWW"
  > 11 "WhhnhhW"
           ^
  > 12 "W??sssW"
         ^^
attributes the key lacks (?): 0x4F at row 12 col 31 and 1 more cell
)");
}

TEST_F(ScreenPictureTest, AnyColourLeavesTheAttributeOpenButNotTheText) {
  // A blank in a colour grid accepts any attribute: the inner cells hold 0x70 and 0x17 here, yet
  // both pass. The W cells still have to be 0x1F.
  const std::vector<std::string> colours = {"WWWWWWW", "W     W", "W     W"};
  EXPECT_TRUE(shows_picture(screen, 10, 30, {"╔═════╗", "║►Run◄║", "║░░░░░║"}, colours, kKey));
  EXPECT_FALSE(shows_picture(screen, 10, 30, {"╔═════╗", "║►Ran◄║", "║░░░░░║"}, colours, kKey));
}

TEST_F(ScreenPictureTest, MalformedPictureFailsWithItsReason) {
  // The key comes last so that a case can leave it out and get kKey. The limits count the last
  // cell: three rows from row 23 end at 25, and four cells from col 77 end at 80.
  struct Case {
    int top, left;
    std::vector<std::string> text, colours;
    std::string_view message;
    ColourKey key = kKey;
  };
  // clang-format off
  const Case cases[] = {
      {2, 10, {"┌──┐", "│ ┐"}, {"bbbb", "bbb"}, "text[1] is 3 cells wide but text[0] is 4"},
      {2, 10, {"┌──┐", "│  │"}, {"bbbb", "bbbbb"}, "colours[1] is 5 cells wide but text[1] is 4"},
      {2, 10, {"┌──┐"}, {"bbbb", "bbbb"}, "the text has 1 row but the colours have 2 rows"},
      {2, 10, {"┌──┐"}, {"bbxb"}, "colours[0][2] is 'x', which the key lacks"},
      {2, 10, {"┌€─┐"}, {"bbbb"}, "text[0][1] '€' (U+20AC) is no code page 437 glyph"},
      {23, 10, {"┌──┐", "│  │", "└──┘"}, {"bbbb", "bbbb", "bbbb"},
       "rows 23 to 25 and cols 10 to 13 go beyond the screen's rows 0 to 24 and cols 0 to 79"},
      {2, 77, {"┌──┐"}, {"bbbb"},
       "rows 2 to 2 and cols 77 to 80 go beyond the screen's rows 0 to 24 and cols 0 to 79"},
      {2, 10, {"┌──┐"}, {"b  b"},
       "the key gives an attribute to ' ', which stands for any attribute", {{' ', 0x1B}, {'b', 0x1B}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto result = shows_picture(screen, c.top, c.left, c.text, c.colours, c.key);
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(result.message()), "malformed picture: " + std::string(c.message));
  }
}

TEST_F(ScreenPictureTest, PictureOfPrintsARegionToPasteIntoATest) {
  // The key knows only the frame's 0x1F, so the five cells of 0x70 inside become ?: the first is
  // named by its place and the other 4 are counted.
  EXPECT_EQ(picture_of(screen, 10, 30, 2, 7, {{'W', 0x1F}}), R"(text:
  "╔═════╗",
  "║►Run◄║",
colours:
  "WWWWWWW",
  "W?????W",
attributes the key lacks (?): 0x70 at row 11 col 31 and 4 more cells
)");
}

}  // namespace
}  // namespace zk::test
