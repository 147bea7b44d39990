/*
 * Drives the two page dialogs, the page chooser and the page-name form, against a headless
 * session. Keys, mouse reports and pauses are queued in the terminal first, and the dialog call
 * then works through them, so a script has to hold the key or click that ends the dialog. F10 in a
 * script copies the state of that moment, because the dialog's window is gone once the call
 * returns. After the call the tests compare the book, the menu file, the screen, the mouse and the
 * help category with what was there before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "editor/choose_page_dialog.h"
#include "editor/page_name_dialog.h"
#include "platform/base/text_format.h"
#include "tests/support/file_status.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::inode_of;
using test::row_text;
using test::shows;
using namespace test::colours;

constexpr const char* kMenuFile = "ZELTIK.DAT";
// Letters of the attribute pictures below. A blank there has no entry here: it marks a cell of the
// rectangle that belongs neither to the window nor to its shadow.
const test::ColourKey kColours{{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}, {'.', kShadow}};

// What F10 records while a dialog waits.
struct Moment {
  // A copy, not a reference: the kit's screen goes on changing after the snapshot.
  ScreenImage screen;
  int help_category;
  // Whether Down is bound as a hot key. F10 could not serve for this, since the run itself binds
  // it.
  bool hot_keys;
  int mouse_row, mouse_col;
  bool pointer_shown;
};

// The main screen of a book of the given pages with its menu file written,
// as the P and G keys find it.
struct PageDialogRun : test::DirectRun {
  // The recorder is bound last, once the book is on disk and the main screen is drawn. It captures
  // this, so a run must stay where it was built and not be copied or moved.
  explicit PageDialogRun(int pages = 4) : DirectRun(pages) {
    test::write_book(z.book, kMenuFile);
    main_screen = draw_main_screen();
    Keyboard& keyboard = session.platform.keyboard;
    keyboard.set_hot_key(keys::kF10, [this, &keyboard] {
      const MouseDriver& mouse = session.platform.mouse;
      // The values follow the order of Moment's fields; a field added or moved there must be
      // matched here.
      seen.push_back({z.kit.screen(), session.platform.help.category(), keyboard.has_hot_key(keys::kDown),
                      mouse.row(), mouse.col(), mouse.pointer_shown()});
    });
  }
  // Only queues the keys. Nothing is read until a dialog runs, so a script is complete before the
  // dialog is called.
  void type(std::initializer_list<keys::Key> keys) {
    for (const keys::Key key : keys) session.terminal.type_key(key);
  }
  // Types the text over the start of the field and clears the rest of it.
  void fill_field(const std::string& text) {
    // "Other" typed over "Page name 2" would leave "Othername 2"; Ctrl-U takes away what follows
    // the typed text.
    session.terminal.type_text(text);
    session.terminal.type_key(keys::ctrl_key('u'));
  }
  // Gives the terminal a mouse and then has the driver start again with it. The main screen is
  // drawn and kept anew before the pointer is put on it.
  void with_mouse() {
    session.terminal.set_has_mouse(true);
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
    main_screen = draw_main_screen();
    show_mouse_pointer(z);
  }

  // The screen before the dialog, for comparison. A test that changes the book after construction
  // has to draw and keep it again.
  ScreenImage main_screen;
  // One entry for each F10 in the script, in the order typed.
  std::vector<Moment> seen;
};

// Where the menu screen shows choice k's pointer, on the screen.
int pointer_row(int choice) { return choice_row(choice) + 1; }
int pointer_col(int choice) { return pointer_column(choice) + 1; }

// The last page stays on row 15 and the bottom border on row 16, so the top is 13 less the number
// of pages: 12 for one page, 9 for four, 3 for ten.
struct Geometry {
  int pages;
  int top;          // the window's top row
  char last_digit;  // the number shown for the last page
};

TEST(ChoosePageGeometry, TheWindowGrowsUpwardsWithThePages) {
  const Geometry cases[] = {{1, 12, '1'}, {4, 9, '4'}, {10, 3, '0'}};
  for (const Geometry& c : cases) {
    SCOPED_TRACE(c.pages);
    PageDialogRun run(c.pages);
    // F10 takes the picture while the window is open, then Esc lets choose_page return.
    run.type({keys::kF10, keys::kEsc});
    choose_page(run.z);
    ASSERT_EQ(run.seen.size(), 1u);
    const ScreenImage& s = run.seen[0].screen;

    // The row above the window still reads as on the main screen, so the window starts no higher
    // than expected.
    EXPECT_EQ(row_text(s, c.top - 1), row_text(run.main_screen, c.top - 1));
    // The bytes are double-line box characters of code page 437: C9 CD CB are the corner, line and
    // junction of the top border, CC CE B9 those of the rule under the headings.
    EXPECT_EQ(row_text(s, c.top, 14, 7), "\xC9\xCD\xCD\xCD\xCD\xCB\xCD");
    EXPECT_EQ(row_text(s, c.top + 1, 14, 13), "\xBAPage\xBA   Name");
    EXPECT_EQ(row_text(s, c.top + 2, 14, 7), "\xCC\xCD\xCD\xCD\xCD\xCE\xCD");
    EXPECT_EQ(s.at(c.top + 2, 65).ch, 0xB9);
    EXPECT_EQ(s.at(16, 14).ch, 0xC8);
    EXPECT_EQ(s.at(16, 65).ch, 0xBC);
    // Page 1 on the first list row under the highlight, the last on row 15.
    EXPECT_TRUE(shows(s, c.top + 3, 17, "1", kNormal));
    // The highlight covers the name column and not the number: a blank, the 11 letters of the name
    // and 30 blanks make 42 cells, columns 21 to 62.
    EXPECT_TRUE(shows(s, c.top + 3, 21, " Page name 1" + std::string(30, ' '), kEnhanced));
    EXPECT_TRUE(shows(s, 15, 17, std::string(1, c.last_digit), kNormal));
    // With a single page the last name is also the first, and so it has the highlight.
    EXPECT_TRUE(shows(s, 15, 22, "Page name " + std::to_string(c.pages), c.pages == 1 ? kEnhanced : kNormal));
  }
}

TEST(ChoosePagePicture, FourPagesWithTheirRulesAndShadow) {
  PageDialogRun run(4);
  run.type({keys::kF10, keys::kEsc});
  choose_page(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  // Four pages put the top at row 9. The window is 52 columns by 8 rows; the picture adds the
  // shadow, which is two columns wide on the right, one row deep below, and starts one row down
  // and two columns in.
  EXPECT_TRUE(test::shows_picture(run.seen[0].screen, 9, 14,
                                  {
                                      "╔════╦═════════ Choose Page to Goto ═══════════════╗  ",
                                      "║Page║   Name                                      ║  ",
                                      "╠════╬═════════════════════════════════════════════╣  ",
                                      "║  1    Page name 1                                ║  ",
                                      "║  2    Page name 2                                ║  ",
                                      "║  3    Page name 3                                ║  ",
                                      "║  4    Page name 4                                ║  ",
                                      "╚══════════════════════════════════════════════════╝  ",
                                      "                                                      ",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB  ",
                                      "BnnnnBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB..",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
                                      "BnnnnnneeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeennB..",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB..",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB..",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnB..",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
                                      "  ....................................................",
                                  },
                                  kColours));
}

// One run of the chooser: the book's page and choice before, the keys, and both again afterwards.
// Choosing a page makes choice 1 current, even when the page is the one already current.
struct Choosing {
  const char* what;
  int pages;
  int page, choice;  // before
  std::vector<keys::Key> keys;
  int page_after, choice_after;
};

TEST(ChoosePageChoosing, DigitsArrowsAndEnterChooseEscLeaves) {
  const keys::Key d0 = keys::key_for_char('0'), d2 = keys::key_for_char('2'), d3 = keys::key_for_char('3'),
                  d7 = keys::key_for_char('7');
  // The highlight starts on page 1 whatever page is current. With page 2 current, Up and Enter
  // give page 4 of 4; a start on page 2 would have given page 1.
  const Choosing cases[] = {
      {"a digit chooses its page at once", 4, 1, 5, {d3}, 3, 1},
      {"0 chooses page 10", 10, 2, 4, {d0}, 10, 1},
      {"Enter takes the highlighted page", 4, 1, 5, {keys::kDown, keys::kDown, keys::kEnter}, 3, 1},
      {"Up from page 1 wraps to the last page", 4, 2, 5, {keys::kUp, keys::kEnter}, 4, 1},
      {"End and Home", 4, 3, 5, {keys::kEnd, keys::kHome, keys::kDown, keys::kEnter}, 2, 1},
      {"a digit of a page that does not exist is ignored", 4, 1, 5, {d7, d2}, 2, 1},
      {"the current page chosen again still makes choice 1 current", 4, 3, 8, {d3}, 3, 1},
      {"Esc leaves the page and the choice", 4, 2, 7, {keys::kDown, keys::kEsc}, 2, 7},
  };
  for (const Choosing& c : cases) {
    SCOPED_TRACE(c.what);
    PageDialogRun run(c.pages);
    run.z.book.current_page = c.page;
    run.z.book.current_choice = c.choice;
    // The constructor drew the screen for the book as it was then, so it is drawn again for the
    // page and choice just set.
    run.main_screen = run.draw_main_screen();
    for (const keys::Key key : c.keys) run.session.terminal.type_key(key);
    choose_page(run.z);
    // Shows that the dialog ended on the last key and not before. With 7 and then 2 typed for four
    // pages, a 7 that ended the dialog would leave the 2 unread.
    EXPECT_TRUE(run.session.terminal.script_empty());

    EXPECT_EQ(run.z.book.current_page, c.page_after);
    EXPECT_EQ(run.z.book.current_choice, c.choice_after);
    const ScreenImage& screen = run.z.kit.screen();
    // Both numbers are left-justified in two places, so page 3 of 4 reads " Menu 3  OF 4  ", 15
    // characters.
    EXPECT_EQ(row_text(screen, 3, 63, 15), format(" Menu %-2d OF %-2d ", c.page_after, c.pages));
    EXPECT_TRUE(shows(screen, pointer_row(c.choice_after), pointer_col(c.choice_after), "-\x10", kPointer));
    // Left alone, the menu is as it was; only the clock has run on row 23.
    if (c.page_after == c.page && c.choice_after == c.choice) {
      for (int row = 0; row < kScreenRows; ++row) {
        if (row != 23) {
          EXPECT_EQ(row_text(screen, row), row_text(run.main_screen, row)) << row;
        }
      }
    }
    // The dialog has its own help category while open; the main screen's has to be back in force
    // afterwards.
    EXPECT_EQ(run.session.platform.help.category(), 1);
  }
}

struct MouseEnd {
  const char* what;
  std::uint8_t button;  // pressed below and right of the names
  int page_after;
};

// The far corners of the screen are reported while the dialog is open. With four pages the names
// are on rows 12 to 15, so the report at (0, 0) is held at (12, 21) and the one at (24, 79) at
// (15, 60).
TEST(ChoosePageMouse, ThePointerIsHeldToTheNamesWhileOpenAndFreedAfterwards) {
  const MouseEnd cases[] = {{"the left button chooses the page under the pointer", 1, 4},
                            {"the right button leaves", 2, 1}};
  for (const MouseEnd& c : cases) {
    SCOPED_TRACE(c.what);
    PageDialogRun run(4);
    run.with_mouse();
    MouseDriver& mouse = run.session.platform.mouse;
    const int row_before = mouse.row(), col_before = mouse.col();
    run.type({keys::kF10});
    run.session.terminal.mouse_at(0, 0, 0);
    run.type({keys::kF10});
    run.session.terminal.mouse_at(24, 79, 0);
    run.type({keys::kF10});
    // Pressed outside the window, but the held pointer is on the last name, so the left button
    // takes page 4.
    run.session.terminal.click(24, 79, c.button);
    choose_page(run.z);
    // It ends at the press; the rest of the click is still to come.
    EXPECT_EQ(mouse.buttons(), c.button);
    EXPECT_EQ(run.z.book.current_page, c.page_after);

    ASSERT_EQ(run.seen.size(), 3u);
    // The pointer starts on the first name and stays in the block of names.
    const std::pair<int, int> held[] = {{12, 21}, {12, 21}, {15, 60}};
    for (std::size_t i = 0; i < run.seen.size(); ++i) {
      EXPECT_TRUE(run.seen[i].pointer_shown) << i;
      EXPECT_EQ(std::make_pair(run.seen[i].mouse_row, run.seen[i].mouse_col), held[i]) << i;
    }
    // Afterwards it is back where it was on the main screen, and free.
    EXPECT_TRUE(mouse.pointer_shown());
    // The program's own note of the pointer must agree with the driver's.
    EXPECT_TRUE(run.z.hooks.pointer.shown);
    EXPECT_EQ(mouse.row(), row_before);
    EXPECT_EQ(mouse.col(), col_before);
    // These reports go straight to the driver, with no dialog running. Reaching both corners shows
    // that the limits on the pointer were lifted.
    mouse.on_report(MouseReport{24, 79, 0, false});
    EXPECT_EQ(std::make_pair(mouse.row(), mouse.col()), std::make_pair(24, 79));
    mouse.on_report(MouseReport{0, 0, 0, false});
    EXPECT_EQ(std::make_pair(mouse.row(), mouse.col()), std::make_pair(0, 0));
  }
}

// A dialog to open and the help category expected while it waits.
struct Dialog {
  const char* name;
  void (*open)(Zeltik&);
  int help_category;
};

TEST(ChoosePageAndPageName, TheClockRunsAndTheHotKeysAreGoneWhileOpen) {
  const Dialog cases[] = {{"choose page", choose_page, 6}, {"page name", rename_current_page, 5}};
  for (const Dialog& c : cases) {
    SCOPED_TRACE(c.name);
    PageDialogRun run;
    run.type({keys::kF10});
    // No key arrives during these five seconds, so the second picture shows the later time only if
    // the clock is kept running while the dialog waits.
    run.session.terminal.pause_ms(5000);
    run.type({keys::kF10, keys::kEsc});
    c.open(run.z);
    ASSERT_EQ(run.seen.size(), 2u);
    EXPECT_EQ(row_text(run.seen[0].screen, 23, 15, 8), "10:30:00");
    EXPECT_EQ(row_text(run.seen[1].screen, 23, 15, 8), "10:30:05");
    for (const Moment& moment : run.seen) {
      EXPECT_FALSE(moment.hot_keys);
      EXPECT_EQ(moment.help_category, c.help_category);
    }
  }
}

TEST(PageNamePicture, TheWindowWithTheNameBeingEdited) {
  PageDialogRun run(1);
  run.type({keys::kF10, keys::kEsc});
  rename_current_page(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  // The field has its own colour beyond the end of the name, so its full width is seen and not
  // just the text. Esc then ends the form without a question.
  EXPECT_TRUE(test::shows_picture(run.seen[0].screen, 18, 15,
                                  {
                                      "╓────────────── Enter New Page Name ──────────────╖",
                                      "║     Page name 1                                 ║",
                                      "╙────────────────────────────────── F1 = Help ────╜",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnneeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeennnnB",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
}

struct Renaming {
  const char* what;
  const char* typed;  // over the start of the field, the rest cleared
  keys::Key form_end;
  std::optional<keys::Key> answer;  // at the save question, when it is asked
  // Without a value, name and file must stay as they were. This differs from an empty string,
  // which is a name that does get stored.
  std::optional<std::string> stored;
};

TEST(PageNameOutcomes, OnlyAYesStoresTheNameWithoutItsBlanks) {
  const Renaming cases[] = {
      {"Esc in the form: no question, nothing stored", "Other", keys::kEsc, std::nullopt, std::nullopt},
      {"Enter at the question stores the name without its blanks", "  New name  ", keys::kEnter, keys::kEnter,
       "New name"},
      {"Y stores a name of blanks only as empty", "   ", keys::kEnter, keys::key_for_char('y'), ""},
      {"N keeps the old name", "Other", keys::kEnter, keys::key_for_char('n'), std::nullopt},
      {"Esc at the question keeps the old name", "Other", keys::kEnter, keys::kEsc, std::nullopt},
  };
  for (const Renaming& c : cases) {
    SCOPED_TRACE(c.what);
    PageDialogRun run;
    run.z.book.current_page = 2;
    run.draw_main_screen();
    // A copy of the book with the expected name, written to a second file, gives the exact bytes
    // the menu file should hold after the dialog.
    MenuBook expected = run.z.book;
    if (c.stored) expected.page(2).name = *c.stored;
    test::write_book(expected, "EXPECTED.DAT");
    const ino_t file_before = inode_of(kMenuFile);
    // The hook the program handed in, to see that it is given back.
    run.z.hook_entries.main_screen = [](Zeltik& z) { z.main.last_key = 'H'; };

    run.fill_field(c.typed);
    run.type({c.form_end});
    // Typed only where the question should come up. An unasked question would leave the answer in
    // the script, and the check below would fail.
    if (c.answer) run.type({*c.answer});
    rename_current_page(run.z);
    EXPECT_TRUE(run.session.terminal.script_empty());

    EXPECT_EQ(run.z.book.page(2).name.view(), expected.page(2).name.view());
    EXPECT_EQ(test::read_file(kMenuFile), test::read_file("EXPECTED.DAT"));
    // Storing the name puts a new file in place of the old, which changes the inode. Equal bytes
    // alone would not tell a file left alone from one written again with the same content.
    EXPECT_EQ(inode_of(kMenuFile) == file_before, !c.stored);
    // The menu screen is drawn afresh with the page's name, under the
    // main-screen hook again.
    EXPECT_TRUE(
        shows(run.z.kit.screen(), 3, 20, centred_in_field(expected.page(2).name.view(), 21), kPageName));
    EXPECT_FALSE(run.session.platform.keyboard.key_waiting());
    EXPECT_EQ(run.z.main.last_key, 'H');
  }
}

}  // namespace
}  // namespace zk
