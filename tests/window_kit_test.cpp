/*
 * Checks the window kit by comparing characters and attributes in its screen image cell by cell.
 * Each test opens a window, draws through the kit and reads the image back; present then carries
 * the image, the cursor and the bell to a headless terminal. Screen positions count from zero and
 * include the border, while printing and lines use positions inside the border, so inside row 0
 * and column 0 of a window at 5, 10 are screen cell 6, 11. Opening returns a handle, with 0 for
 * failure, and the kit keeps the last error.
 */
#include <gtest/gtest.h>

#include "platform/kit/kit_errors.h"
#include "platform/kit/window_kit.h"
#include "tests/support/headless_terminal.h"
#include "tests/support/screen_check.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;

// The order of the members matters: the terminal is built on the clock and the kit on the
// terminal, and members are constructed from top to bottom.
class WindowKitTest : public testing::Test {
 protected:
  VirtualClock clock;
  HeadlessTerminal terminal{clock};
  WindowKit kit{terminal};
  // Refers to the kit's live image, so a test that needs an earlier state has to keep a copy from
  // save_screen.
  const ScreenImage& screen() { return kit.screen(); }
};

TEST_F(WindowKitTest, ClosingAWindowBringsBackTheCellsBeneath) {
  kit.clear_screen(0x07);
  kit.print_absolute(5, 5, 0x1E, "underneath");
  const ScreenImage before = kit.save_screen();
  ASSERT_NE(kit.open_window(3, 3, 8, 20, BorderStyle::Single, 0x1F, 0x17), 0);
  // Makes sure the window covered something; without this the comparison after closing would prove
  // nothing.
  EXPECT_NE(screen(), before);
  ASSERT_TRUE(kit.close_window());
  EXPECT_EQ(screen(), before);
  EXPECT_FALSE(kit.close_window());
  EXPECT_EQ(kit.last_error(), KitError::NoActiveWindow);
}

TEST_F(WindowKitTest, BorderStyles) {
  struct Style {
    int style;
    std::string top, middle, bottom;
  };
  // The window covers rows 0 to 2 and columns 0 to 3, both ends included, so the middle row has
  // two blank cells between its sides. Style 5 has no visible border, and its edge cells take the
  // colour of the contents instead of the border colour.
  const Style styles[] = {
      {0, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
      {1, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
      {2, "\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD"},
      {3, "\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE"},
      {4, "\xDC\xDC\xDC\xDC", "\xDE  \xDD", "\xDF\xDF\xDF\xDF"},
      {5, "    ", "    ", "    "},
  };
  for (const auto& s : styles) {
    SCOPED_TRACE(s.style);
    ASSERT_NE(kit.open_window(0, 0, 2, 3, static_cast<BorderStyle>(s.style), 0x1F, 0x17), 0);
    EXPECT_TRUE(shows(screen(), 0, 0, s.top, s.style == 5 ? 0x17 : 0x1F));
    EXPECT_EQ(row_text(screen(), 1, 0, 4), s.middle);
    EXPECT_EQ(row_text(screen(), 2, 0, 4), s.bottom);
    EXPECT_EQ(screen().at(1, 1).attr, 0x17);
    kit.close_window();
  }
}

TEST_F(WindowKitTest, OpenFailuresReportTheKitsError) {
  struct Bad {
    int top, left, bottom, right, style;
    KitError error;
  };
  // The last row is 24 and the last column 79, so 25 and 80 lie just outside. Rows 5 to 6 are in
  // order but leave no row inside the border. Style 6 is one past the last one.
  const Bad cases[] = {
      {0, 0, 25, 79, 1, KitError::InvalidCoordinates}, {0, 0, 24, 80, 1, KitError::InvalidCoordinates},
      {5, 5, 4, 10, 1, KitError::InvalidCoordinates},  {5, 5, 6, 10, 1, KitError::InvalidCoordinates},
      {0, 0, 5, 5, 6, KitError::InvalidBoxType},       {-1, 0, 5, 5, 0, KitError::InvalidCoordinates},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit.open_window(c.top, c.left, c.bottom, c.right, static_cast<BorderStyle>(c.style), 7, 7), 0);
    EXPECT_EQ(kit.last_error(), c.error);
  }
  EXPECT_STREQ(kit_error_text(KitError::InvalidCoordinates), "Invalid coordinates");
  EXPECT_STREQ(kit_error_text(KitError::MemoryAllocation), "Memory allocation error");
  EXPECT_STREQ(kit_error_text(KitError::PathInvalid), "Path invalid or not found");
}

TEST_F(WindowKitTest, ShadowChangesOnlyAttributesAndKeepsBlink) {
  kit.clear_screen(0x1E);
  // The attribute 9E is 1E with the top bit set. The shadow 07 replaces the lower seven bits and
  // leaves that bit, which gives 87.
  kit.print_absolute(6, 12, 0x9E, "B");  // a blinking cell under the shadow
  // The window covers rows 2 to 5 and columns 2 to 10, so its shadow falls on columns 11 and 12
  // and on row 6.
  ASSERT_NE(kit.open_window(2, 2, 5, 10, BorderStyle::Single, 0x4F, 0x4F), 0);
  kit.add_shadow(0x07);
  // Two columns right from the second row down.
  EXPECT_EQ(screen().at(2, 11).attr, 0x1E);
  for (int r = 3; r <= 5; ++r) {
    EXPECT_EQ(screen().at(r, 11).attr, 0x07);
    EXPECT_EQ(screen().at(r, 12).attr, 0x07);
    EXPECT_EQ(screen().at(r, 13).attr, 0x1E);
  }
  // The row below from the third column to two past the right edge.
  EXPECT_EQ(screen().at(6, 3).attr, 0x1E);
  for (int c = 4; c <= 11; ++c) EXPECT_EQ(screen().at(6, c).attr, 0x07) << c;
  EXPECT_EQ(screen().at(6, 12).attr, 0x87);
  EXPECT_EQ(screen().at(6, 12).ch, 'B');
  EXPECT_EQ(screen().at(6, 13).attr, 0x1E);
  kit.close_window();
  // The cell gets back its own attribute, not one worked out from the shadow.
  EXPECT_EQ(screen().at(6, 12).attr, 0x9E);
  EXPECT_EQ(screen().at(4, 11).attr, 0x1E);
}

TEST_F(WindowKitTest, TitleAndBorderTextOnlyWhereTheyFit) {
  ASSERT_NE(kit.open_window(0, 0, 4, 19, BorderStyle::Single, 0x1F, 0x17), 0);
  EXPECT_TRUE(kit.set_title(" Hi ", TitleAlign::Centre, 0x1E));
  // The window is 20 columns wide and the title 4, which leaves 8 on each side.
  EXPECT_TRUE(shows(screen(), 0, 8, " Hi ", 0x1E));
  EXPECT_TRUE(kit.set_title("Left", TitleAlign::Left, 0x1E));
  EXPECT_EQ(row_text(screen(), 0, 0, 5),
            "\xDA"
            "Left");
  // Four characters fill columns 15 to 18, right up to the corner at 19. A fifth would overwrite
  // the corner, so the longer text is refused whole and not cut.
  EXPECT_TRUE(kit.border_text(BorderEdge::Bottom, 15, "abcd", 0x70));
  EXPECT_TRUE(shows(screen(), 4, 15, "abcd", 0x70));
  const std::string bottom = row_text(screen(), 4);
  EXPECT_FALSE(kit.border_text(BorderEdge::Bottom, 15, "abcde", 0x70));
  EXPECT_EQ(row_text(screen(), 4), bottom);
}

TEST_F(WindowKitTest, PrintWrapsScrollsAndMovesTheCursor) {
  ASSERT_NE(kit.open_window(0, 0, 3, 6, BorderStyle::Single, 0x07, 0x17), 0);  // inside: 2 rows of 5
  // From here on print uses this attribute and no longer the 17 the window was opened with.
  kit.set_text_attr(0x1E);
  kit.print("abcdefg");
  EXPECT_EQ(row_text(screen(), 1, 1, 5), "abcde");
  EXPECT_EQ(row_text(screen(), 2, 1, 5), "fg   ");
  EXPECT_EQ(screen().at(2, 1).attr, 0x1E);
  kit.print("\nxy");  // line feed at the bottom scrolls
  EXPECT_EQ(row_text(screen(), 1, 1, 5), "fg   ");
  EXPECT_EQ(row_text(screen(), 2, 1, 5), "xy   ");
  // After xy the cursor is in column 2. Two backspaces move it to column 0 without erasing, so the
  // Q replaces the x and the y stays.
  kit.print("\b\bQ\r");
  EXPECT_EQ(row_text(screen(), 2, 1, 5), "Qy   ");
  EXPECT_EQ(kit.cursor_col(), 0);
  const int bells = terminal.bells();
  kit.print("\a");
  kit.present();
  EXPECT_EQ(terminal.bells(), bells + 1);
}

TEST_F(WindowKitTest, PrintAtCutsAtTheRightEdgeAndCentres) {
  ASSERT_NE(kit.open_window(0, 0, 2, 11, BorderStyle::Double, 0x07, 0x17), 0);  // inside 10 wide
  // Column 7 of 10 leaves room for three characters. Cutting the rest is not a failure, whereas a
  // row outside the window is, as the next call shows.
  EXPECT_TRUE(kit.print_at(0, 7, 0x70, "abcdef"));
  EXPECT_EQ(row_text(screen(), 1, 8, 4), "abc\xBA");
  EXPECT_FALSE(kit.print_at(1, 0, 0x70, "x"));
  EXPECT_TRUE(kit.print_centred(0, 0x1F, "abcd"));
  // Six free cells leave three on the left, and inside column 3 is screen column 4.
  EXPECT_TRUE(shows(screen(), 1, 4, "abcd", 0x1F));
}

TEST_F(WindowKitTest, LinesJoinTheBordersAndLinesTheyMeet) {
  ASSERT_NE(kit.open_window(0, 0, 6, 21, BorderStyle::Double, 0x1B, 0x17), 0);
  // Inside row 1 is screen row 2. The line spans all 20 inside columns, so both borders turn into
  // junctions at its ends.
  kit.horizontal_line(1, 0, 20, BorderStyle::Double, 0x1B);
  kit.horizontal_line(3, 5, 10, BorderStyle::Double, 0x1B);
  // The short line begins just right of the vertical at 4 and ends on the one at 14. Those two
  // therefore close with corners, and the one at 9, which has the line on both sides, with a
  // junction.
  for (int col : {4, 9, 14}) kit.vertical_line(1, col, 3, BorderStyle::Double, 0x1B);
  EXPECT_EQ(row_text(screen(), 2, 0, 22),
            "\xCC\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xB9");
  EXPECT_EQ(row_text(screen(), 3, 0, 22), "\xBA    \xBA    \xBA    \xBA     \xBA");
  EXPECT_EQ(row_text(screen(), 4, 0, 22), "\xBA    \xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC     \xBA");
  // A single line across a double border makes the mixed junctions.
  kit.vertical_line(0, 17, 5, BorderStyle::Single, 0x1B);
  // The line itself covers screen rows 1 to 5, yet the border cells above and below it change as
  // well, since they now meet it.
  EXPECT_EQ(screen().at(0, 18).ch, 0xD1);  // top border: double horizontal, single down
  EXPECT_EQ(screen().at(2, 18).ch, 0xD8);  // crossing the double separator
  EXPECT_EQ(screen().at(6, 18).ch, 0xCF);
}

TEST_F(WindowKitTest, HideShowAndMoveKeepTheContents) {
  kit.clear_screen(0x07);
  const ScreenImage empty = kit.save_screen();
  // The handle is needed later: a hidden window is no longer the active one, so show_window has to
  // be told which to bring back.
  const WindowHandle w = kit.open_window(1, 1, 4, 10, BorderStyle::Single, 0x1F, 0x17);
  kit.print_at(0, 0, 0x1E, "text");
  kit.add_shadow(0x07);
  const ScreenImage shown = kit.save_screen();
  ASSERT_TRUE(kit.hide_window());
  EXPECT_EQ(screen(), empty);
  EXPECT_EQ(kit.active_window(), 0);
  ASSERT_TRUE(kit.show_window(w));
  EXPECT_EQ(screen(), shown);
  EXPECT_FALSE(kit.show_window(w));
  // Takes the new top left corner, so the text at inside 0, 0 goes to screen row 11 and column 31.
  ASSERT_TRUE(kit.move_window(10, 30));
  EXPECT_TRUE(shows(screen(), 11, 31, "text", 0x1E));
  EXPECT_EQ(row_text(screen(), 2, 2, 4), "    ");
  // Four rows from row 22 on would end at row 25, one below the screen.
  EXPECT_FALSE(kit.move_window(22, 30));
  // Takes the new bottom right corner as a screen position, not a height and a width.
  ASSERT_TRUE(kit.resize_window(15, 45));
  EXPECT_EQ(screen().at(15, 45).ch, 0xD9);
  EXPECT_TRUE(shows(screen(), 11, 31, "text", 0x1E));
  kit.close_window();
  // The window closes from its new place and size, and neither its old place nor its shadow leaves
  // a trace.
  EXPECT_EQ(screen(), empty);
}

TEST_F(WindowKitTest, RepaintAndClear) {
  ASSERT_NE(kit.open_window(0, 0, 3, 9, BorderStyle::Single, 0x1F, 0x17), 0);
  kit.print_at(0, 0, 0x1E, "keep");
  // The first attribute goes to the border and the second to the inside, where it also replaces
  // the 1E the text was printed in.
  ASSERT_TRUE(kit.repaint_window(0x4F, 0x70));
  EXPECT_TRUE(shows(screen(), 1, 1, "keep", 0x70));
  EXPECT_EQ(screen().at(0, 0).attr, 0x4F);
  kit.clear_window(0x07);
  EXPECT_TRUE(shows(screen(), 1, 1, "    ", 0x07));
}

TEST_F(WindowKitTest, PresentShowsTheCursorInTheActiveWindow) {
  ASSERT_NE(kit.open_window(5, 10, 9, 30, BorderStyle::Single, 0x1F, 0x17), 0);
  kit.set_cursor(2, 3);
  kit.hide_text_cursor();
  kit.set_cursor_shape(0, 7);
  kit.present();
  // The window's inside starts at screen cell 6, 11, so cursor 2, 3 arrives as 8, 14. The position
  // is passed on even though the cursor is hidden.
  EXPECT_EQ(terminal.cursor(), (CursorState{8, 14, false, true}));
  EXPECT_EQ(terminal.screen(), kit.screen());
}

}  // namespace
}  // namespace zk
