/*
 * Compares the drawn menu screen with the expected characters and colours, cell by cell. Some
 * tests go the long way: they write the settings and a menu book to files, run the program in a
 * test session and read the terminal's image. Others set the program state by hand, call the
 * drawing or page functions directly and read the screen after each call. The expected columns
 * follow from fields of fixed width, in which titles, page names and descriptions are centred.
 */
#include <gtest/gtest.h>

#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using namespace test::colours;

// The image that start() returns belongs to the session, so it stays valid until the fixture goes.
class MenuScreenTest : public testing::Test {
 protected:
  // Starts the program on the book and lets it draw its first screen.
  const ScreenImage& start(const MenuBook& book, std::vector<std::string> args = {},
                           RunConfig config = test::test_config()) {
    test::write_config(config);
    // The book must lie under the name the program will look for: the first argument with ".DAT",
    // or ZELTIK.DAT without arguments. Both files have to be there before the run.
    test::write_book(book, args.empty() ? "ZELTIK.DAT" : args[0] + ".DAT");
    EXPECT_FALSE(session.run(args));
    return session.terminal.screen();
  }
  test::Session session;
};

TEST_F(MenuScreenTest, EveryElementAtItsCellsInItsColour) {
  const ScreenImage& s = start(test::test_book(3));
  // 78 line characters and two corners fill a row of 80 columns. The title row adds up the same
  // way: 14 cells of program name, 52 of title field and 12 of version make 78.
  const std::string line78(78, '\xCD');
  EXPECT_TRUE(shows(s, 0, 0, "\xC9" + line78 + "\xBB", kMenuBorder));
  EXPECT_TRUE(shows(s, 1, 0, "\xBA", kMenuBorder));
  EXPECT_TRUE(shows(
      s, 1, 1, "  ZELTIK      " + std::string(21, ' ') + "Test Title" + std::string(21, ' ') + "  Vers 3.0a ",
      kMainName));
  EXPECT_TRUE(shows(s, 2, 0, "\xCC" + line78 + "\xB9", kMenuBorder));
  EXPECT_TRUE(shows(s, 3, 1, std::string(18, ' '), kChoiceText));
  EXPECT_TRUE(shows(s, 3, 20, std::string(16, ' ') + "Page name 1" + std::string(15, ' '), kPageName));
  EXPECT_TRUE(shows(s, 3, 63, " Menu 1  OF 3  ", kPageSelection));
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Choices run down two columns of five on every second row: choice 7 gives 6 + 2 * (6 % 5) =
    // 8, in the right column. Choice 10 is labelled 0, which is why the digit is k % 10.
    const int row = 6 + 2 * ((k - 1) % 5);
    const int col = k <= 5 ? 4 : 44;
    const std::string name = "Page 1 choice " + std::to_string(k);
    EXPECT_TRUE(shows(s, row, col, std::to_string(k % 10) + "   ", kChoiceText));
    EXPECT_TRUE(shows(s, row, col + 4, name + std::string(30 - name.size(), ' '),
                      k == 1 ? kSelectedChoice : kChoiceText));
  }
  EXPECT_TRUE(shows(s, 6, 2, "-\x10", kPointer));
  EXPECT_TRUE(shows(s, 21, 1, std::string(32, ' ') + "Description 1.1" + std::string(31, ' '), kDescription));
  EXPECT_TRUE(shows(s, 22, 0, "\xCC" + line78 + "\xB9", kMenuBorder));
  EXPECT_TRUE(shows(s, 23, 35, " Choice? [", kPrompt));
  // The 0x80 bit makes the underscore blink. It takes the place of the terminal's own cursor,
  // which is hidden but still parked on this same cell.
  EXPECT_TRUE(shows(s, 23, 45, "_", kPrompt | 0x80));
  EXPECT_TRUE(shows(s, 23, 46, "] ", kPrompt));
  EXPECT_TRUE(shows(s, 23, 55, " Q = Quit ", kHelpText));
  EXPECT_TRUE(shows(s, 23, 67, " F1 = Help ", kHelpText));
  EXPECT_TRUE(shows(s, 24, 0, "\xC8" + line78 + "\xBC", kMenuBorder));
  // Without a mouse there are no Next and Prev buttons.
  EXPECT_EQ(row_text(s, 4, 5, 10), std::string(10, ' '));
  EXPECT_FALSE(session.terminal.cursor().visible);
  EXPECT_EQ(session.terminal.cursor().row, 23);
  EXPECT_EQ(session.terminal.cursor().col, 45);
}

TEST_F(MenuScreenTest, HighlightOfEachColumnAndChoiceTen) {
  struct Case {
    int choice, row, pointer_col;
  };
  for (const Case c : {Case{1, 6, 2}, Case{5, 14, 2}, Case{6, 6, 42}, Case{10, 14, 42}}) {
    SCOPED_TRACE(c.choice);
    // Each case needs a session of its own, because the choice to highlight is passed as a start
    // argument.
    test::Session run;
    test::write_config(test::test_config());
    test::write_book(test::test_book(2), "OFFICE.DAT");
    EXPECT_FALSE(run.run({"OFFICE", "2", std::to_string(c.choice)}));
    const ScreenImage& s = run.terminal.screen();
    const std::string name = "Page 2 choice " + std::to_string(c.choice);
    EXPECT_TRUE(shows(s, c.row, c.pointer_col, "-\x10", kPointer));
    EXPECT_TRUE(shows(s, c.row, c.pointer_col + 2, std::to_string(c.choice % 10), kChoiceText));
    EXPECT_TRUE(
        shows(s, c.row, c.pointer_col + 6, name + std::string(30 - name.size(), ' '), kSelectedChoice));
    const std::string description = "Description 2." + std::to_string(c.choice);
    // The field is 78 wide from column 1. "Description 2.10" has 16 characters and starts at 1 +
    // 39 - 8 = 32; with 15 characters the half is rounded down to 7 and the text starts at 33.
    EXPECT_TRUE(shows(s, 21, 1 + 39 - static_cast<int>(description.size()) / 2, description, kDescription));
    EXPECT_TRUE(shows(s, 3, 63, " Menu 2  OF 2  ", kPageSelection));
  }
}

TEST_F(MenuScreenTest, EmptyDescriptionIsBlankInUnselectedColour) {
  MenuBook book = test::test_book(1);
  book.page(1).slot(1).description = "";
  const ScreenImage& s = start(book);
  // The blank line must be in the choice colour, not the description colour, or an empty bar would
  // show.
  EXPECT_TRUE(shows(s, 21, 1, std::string(78, ' '), kChoiceText));
}

TEST(MenuScreenCentring, FieldsKeepTheirWidth) {
  struct Case {
    int length;
    int half;
    int left;
  };
  // The text starts at half - length / 2 with the division rounded down. Nine characters in 52
  // start at 26 - 4 = 22 and leave 21 blanks on the right, so an odd length has one blank more on
  // the left.
  const Case cases[] = {
      {0, 26, 26}, {1, 26, 26},  {9, 26, 22},  {10, 26, 21}, {50, 26, 1},  // title
      {0, 21, 21}, {1, 21, 21},  {11, 21, 16}, {40, 21, 1},                // page name
      {1, 39, 39}, {15, 39, 32}, {76, 39, 1},  {75, 39, 2},                // description
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " in " << 2 * c.half);
    const std::string text(static_cast<std::size_t>(c.length), 'x');
    const std::string field = centred_in_field(text, c.half);
    EXPECT_EQ(static_cast<int>(field.size()), 2 * c.half);
    // An empty text leaves a field of blanks, in which no x is found.
    EXPECT_EQ(field.find('x'), c.length ? static_cast<std::size_t>(c.left) : std::string::npos);
  }
}

TEST_F(MenuScreenTest, TitleOfFiftyAndEmptyTitle) {
  RunConfig config = test::test_config();
  config.menu_title = std::string(50, 'T');
  const ScreenImage& s = start(test::test_book(1), {}, config);
  // Fifty characters leave just one blank on each side of the field of 52.
  EXPECT_EQ(row_text(s, 1, 15, 52), " " + std::string(50, 'T') + " ");
  EXPECT_EQ(row_text(s, 1, 67, 12), "  Vers 3.0a ");
}

TEST_F(MenuScreenTest, TitleWithTrailingBlanksIsCentredWithoutThem) {
  RunConfig config = test::test_config();
  config.menu_title = "Office   ";
  const ScreenImage& s = start(test::test_book(1), {}, config);
  // Six letters start at 26 - 3 = 23. Had the three trailing blanks been counted, the start would
  // be 26 - 4 = 22.
  EXPECT_EQ(row_text(s, 1, 15, 52), std::string(23, ' ') + "Office" + std::string(23, ' '));
}

// The screen drawn straight from a state the keys cannot reach yet.
class DrawnMenuScreen : public testing::Test, public test::DirectRun {
 protected:
  DrawnMenuScreen() : DirectRun(2) {}
  const ScreenImage& draw() { return draw_main_screen(); }
};

// The same screen is drawn three times, so the second marker must also replace the first one.
TEST_F(DrawnMenuScreen, ClipboardMarkerBlinks) {
  EXPECT_TRUE(shows(draw(), 3, 1, "   ", kChoiceText));
  z.book.clipboard.state = ChoiceClipboard::Transferred;
  EXPECT_TRUE(shows(draw(), 3, 1, "<T>", kChoiceText | 0x80));
  z.book.clipboard.state = ChoiceClipboard::Copied;
  EXPECT_TRUE(shows(draw(), 3, 1, "<C>", kChoiceText | 0x80));
}

TEST_F(DrawnMenuScreen, MouseButtonsJoinTheSeparator) {
  session.platform.mouse.set_available(true);
  session.platform.mouse.reset();
  const ScreenImage& s = draw();
  // The tees stand at columns 5, 10 and 15, right above the upright lines of the buttons in row 3
  // and the corners in row 4. A shift in any one row would break the box.
  EXPECT_TRUE(shows(s, 2, 4, "\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD", kMenuBorder));
  EXPECT_EQ(row_text(s, 3, 5, 11), "\xBANext\xBAPrev\xBA");
  EXPECT_TRUE(shows(s, 3, 6, "Next", kChoiceText));
  EXPECT_TRUE(shows(s, 3, 11, "Prev", kChoiceText));
  EXPECT_TRUE(shows(s, 4, 5, "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC", kMenuBorder));
}

// Choice 7 sits in row 8 of the right column. Taking the highlight away must clear the pointer,
// put the name back in the plain colour and blank the description line as well.
TEST_F(DrawnMenuScreen, RemovingTheHighlightRestoresTheChoiceLine) {
  z.book.current_choice = 7;
  draw();
  remove_highlight(z);
  const ScreenImage& s = z.kit.screen();
  EXPECT_TRUE(shows(s, 8, 42, "  7   Page 1 choice 7", kChoiceText));
  EXPECT_TRUE(shows(s, 21, 1, std::string(78, ' '), kChoiceText));
}

TEST_F(DrawnMenuScreen, PageMovesWrapAndStartAtChoiceOne) {
  z.book = test::test_book(3);
  z.book.current_choice = 4;
  draw();
  struct Move {
    void (*move)(Zeltik&);
    int from, to;
  };
  const Move moves[] = {{next_page, 1, 2},     {next_page, 3, 1},  {previous_page, 1, 3},
                        {previous_page, 2, 1}, {first_page, 3, 1}, {last_page, 1, 3}};
  for (const auto& m : moves) {
    z.book.current_page = m.from;
    // Set again before each move, so that a move which forgot to go back to choice 1 would be
    // noticed.
    z.book.current_choice = 4;
    m.move(z);
    EXPECT_EQ(z.book.current_page, m.to);
    EXPECT_EQ(z.book.current_choice, 1);
    EXPECT_TRUE(shows(z.kit.screen(), 3, 63, " Menu " + std::to_string(m.to) + "  OF 3  ", kPageSelection));
    EXPECT_TRUE(shows(z.kit.screen(), 6, 2, "-\x10", kPointer));
  }
}

TEST_F(DrawnMenuScreen, NextAndPreviousDoNothingOnASinglePage) {
  z.book = test::test_book(1);
  z.book.current_choice = 3;
  draw();
  const WindowHandle window = z.kit.active_window();
  next_page(z);
  previous_page(z);
  // The same window handle shows that nothing was redrawn. first_page() below does not have this
  // shortcut: it opens a new window even on a single page and goes back to choice 1.
  EXPECT_EQ(z.kit.active_window(), window);
  EXPECT_EQ(z.book.current_choice, 3);
  first_page(z);
  EXPECT_NE(z.kit.active_window(), window);
  EXPECT_EQ(z.book.current_choice, 1);
}

}  // namespace
}  // namespace zk
