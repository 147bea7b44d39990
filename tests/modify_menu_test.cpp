#include <gtest/gtest.h>

#include <cstring>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "editor/modify_menu.h"
#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::row_text;
using namespace test::colours;

const test::ColourKey kKey = {{'B', kMenuBorder}, {'t', kChoiceText}, {'h', kSelectedChoice}};

const keys::Key kF10 = keys::kF10;
// The cast keeps a char above 127 from becoming a negative number where char is signed.
keys::Key key(char c) { return keys::key_for_char(static_cast<unsigned char>(c)); }

// Three pages on the main screen, the menu file written, the Modify menu
// opened directly as the right button would.
struct ModifyMenuRun : test::DirectRun {
  ModifyMenuRun() : DirectRun(3) {
    test::write_book(z.book, z.book.menu_file_name.str());
    draw_main_screen();
  }
  void press(const std::vector<keys::Key>& keys) {
    for (keys::Key k : keys) session.terminal.type_key(k);
  }
  void snapshot_on_f10() {
    session.platform.keyboard.set_hot_key(kF10, [this] { seen = z.kit.screen(); });
  }
  ScreenImage seen;
};
class ModifyMenu : public testing::Test, public ModifyMenuRun {};

TEST_F(ModifyMenu, TheBarAndEachPulldownAsTheyShow) {
  struct Case {
    const char* what;
    std::vector<keys::Key> keys;  // from the bar to the pull-down
    int left, rows, width;        // the pull-down's window
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"Modify", {keys::kEnter}, 7, 1, 27, {"Modify Program Defaults"}},
      {"Move",
       {key('o')},
       19,
       5,
       17,
       {"First Page   ", "Last Page    ", "Previous Page", "Next Page    ", "Go To Page ? "}},
      {"Add", {key('a')}, 29, 2, 24, {"Add NEW page to end", "Insert NEW page here"}},
      {"Delete", {key('D')}, 38, 1, 23, {"Delete Current Page"}},
      {"Edit", {key('e')}, 50, 4, 19, {"Menu Choice", "Page Name", "Transfer Choice", "Copy Choice"}},
      {"Quit", {keys::kLeft, keys::kEnter}, 60, 2, 20, {"Return to Zeltik", "Quit to DOS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModifyMenuRun run;
    run.snapshot_on_f10();
    run.press(c.keys);
    run.press({kF10, keys::kEsc, keys::kEsc});
    open_modify_menu(run.z);
    const ScreenImage& s = run.seen;
    // The bar: the six titles on screen row 1.
    const std::pair<int, const char*> titles[] = {{9, "Modify"},  {21, "Move"}, {31, "Add"},
                                                  {40, "Delete"}, {52, "Edit"}, {62, "Quit"}};
    for (const auto& [col, title] : titles)
      EXPECT_EQ(row_text(s, 1, col, 6).substr(0, std::strlen(title)), title);
    // The pull-down: its frame, the first item highlighted across the width.
    std::vector<std::string> text, colours;
    const std::string inner(static_cast<std::size_t>(c.width - 2), ' ');
    text.push_back("┌" + [&] {
      std::string line;
      for (int i = 0; i < c.width - 2; ++i) line += "─";
      return line;
    }() + "┐");
    colours.push_back(std::string(static_cast<std::size_t>(c.width), 'B'));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      std::string row = " " + c.items[i];
      row.resize(static_cast<std::size_t>(c.width - 2), ' ');
      text.push_back("│" + row + "│");
      colours.push_back("B" + std::string(static_cast<std::size_t>(c.width - 2), i == 0 ? 'h' : 't') + "B");
    }
    EXPECT_TRUE(test::shows_picture(s, 2, c.left, text, colours, kKey));
  }
}

TEST_F(ModifyMenu, TheBarsColoursAndItsClosedState) {
  const ScreenImage before = z.kit.screen();
  snapshot_on_f10();
  press({kF10, keys::kEsc});
  open_modify_menu(z);
  // The highlight starts at column 8, one cell before the title at column 9, and reaches past its
  // end.
  EXPECT_TRUE(test::shows_picture(seen, 1, 7, {"  Modify      Mov"}, {"thhhhhhhhhttttttt"}, kKey));
  // Esc on the bar: no action, no error, the main screen back as it was
  // (the clock ran meanwhile on row 23).
  for (int row = 0; row < kScreenRows; ++row) {
    if (row == 23) continue;
    EXPECT_EQ(row_text(z.kit.screen(), row), row_text(before, row)) << "row " << row;
  }
  // The main screen's hot keys and idle hook must be in force after the menu returns; PgDn stands
  // for the hot keys.
  EXPECT_TRUE(session.platform.keyboard.has_hot_key(keys::kPgDn));
  EXPECT_TRUE(session.platform.keyboard.has_idle_hook());
}

// The letters and arrows, seen through what the chosen item did.
TEST(ModifyMenuChoices, LettersAndArrowsChooseTheirItems) {
  struct Case {
    const char* what;
    std::vector<keys::Key> keys;
    int page, pages, clipboard;
  };
  const int empty = ChoiceClipboard::Empty, copied = ChoiceClipboard::Copied,
            transferred = ChoiceClipboard::Transferred;
  const Case cases[] = {
      {"o then L: the last page", {key('o'), key('L')}, 3, 3, empty},
      {"O, Up wraps to Go To Page, Esc there changes nothing",
       {key('O'), keys::kUp, keys::kEnter, keys::kEsc},
       1,
       3,
       empty},
      {"Move, Down twice: the previous page, wrapping",
       {key('o'), keys::kDown, keys::kDown, keys::kEnter},
       3,
       3,
       empty},
      {"Right from Move's pull-down opens Add", {key('o'), keys::kRight, keys::kEnter}, 4, 4, empty},
      {"Add, I: a page inserted here", {key('a'), key('i')}, 1, 4, empty},
      {"Left from Modify wraps to Quit, R returns", {keys::kEnter, keys::kLeft, key('r')}, 1, 3, empty},
      {"Edit, C at once: Copy Choice", {key('e'), key('c')}, 1, 3, copied},
      {"Edit, T: Transfer Choice", {key('e'), key('t')}, 1, 3, transferred},
      {"Esc in a pull-down goes back to the bar", {key('o'), keys::kEsc, key('o'), key('n')}, 2, 3, empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModifyMenuRun run;
    for (keys::Key k : c.keys) run.session.terminal.type_key(k);
    open_modify_menu(run.z);
    EXPECT_EQ(run.z.book.current_page, c.page);
    EXPECT_EQ(run.z.book.page_count, c.pages);
    EXPECT_EQ(run.z.book.clipboard.state, c.clipboard);
  }
}

// Menu Choice and Copy Choice both answer to C, and the highlight decides between them: from Menu
// Choice the letter reaches Copy Choice, from Copy Choice it reaches Menu Choice. The empty
// clipboard at the end shows that nothing was copied.
TEST_F(ModifyMenu, CWithTheHighlightOnCopyChoiceOpensTheChoiceEditor) {
  snapshot_on_f10();
  // Up wraps to Copy Choice; C then finds Menu Choice first.
  press({key('e'), keys::kUp, key('c'), kF10, keys::kEsc});
  open_modify_menu(z);
  EXPECT_NE(row_text(seen, 16, 1, 78).find(" Editing Menu Selection "), std::string::npos);
  EXPECT_EQ(z.book.clipboard.state, ChoiceClipboard::Empty);
}

TEST_F(ModifyMenu, TheEditPasswordGuardsEditingButNeverMoving) {
  z.config.use_edit_password = 'Y';
  z.config.edit_modify_password = "secret";
  snapshot_on_f10();
  press({key('o'), key('n')});  // Next Page: no question
  open_modify_menu(z);
  EXPECT_EQ(z.book.current_page, 2);
  // The first A opens the Add pull-down and the second picks its first item, which brings up the
  // question that F10 records.
  press({key('a'), key('a'), kF10, keys::kEsc});  // Add: the password first, refused by Esc
  open_modify_menu(z);
  EXPECT_NE(row_text(seen, 10, 25, 32).find(" Edit Password? "), std::string::npos);
  EXPECT_EQ(z.book.page_count, 3);
  press({key('a'), key('a')});
  session.terminal.type_text("secret");
  press({keys::kEnter});
  open_modify_menu(z);
  EXPECT_EQ(z.book.page_count, 4);
  MenuBook on_disk;
  // The file is parsed into a separate book, so the count of 4 proves that the added page was
  // saved and not just held in memory.
  ASSERT_FALSE(parse_menu_text(*dos::read_text(z.book.menu_file_name.str()), on_disk));
  EXPECT_EQ(on_disk.page_count, 4);
}

TEST_F(ModifyMenu, TransferAndCopyExcludeEachOther) {
  press({key('e'), key('t')});  // pick up by Transfer
  open_modify_menu(z);
  ASSERT_EQ(z.book.clipboard.state, ChoiceClipboard::Transferred);
  // The choice was picked up from slot 1; moving to 4 makes the place where it is put down
  // distinguishable.
  z.book.current_choice = 4;
  press({key('e'), keys::kUp, keys::kEnter});  // Copy Choice: nothing while a transferred choice is held
  open_modify_menu(z);
  EXPECT_EQ(z.book.clipboard.state, ChoiceClipboard::Transferred);
  press({key('e'), key('t')});  // Transfer puts it down
  open_modify_menu(z);
  EXPECT_EQ(z.book.clipboard.state, ChoiceClipboard::Empty);
  EXPECT_EQ(z.book.page(1).slot(4).name.str().substr(0, 15), "Page 1 choice 1");
}

TEST_F(ModifyMenu, TheHelpCategoryOfTheMainScreenStaysWhileItIsOpen) {
  // No category is -1, so that value at the end would mean the hook never ran.
  int category = -1;
  session.platform.keyboard.set_hot_key(kF10, [&] { category = session.platform.help.category(); });
  press({key('o'), kF10, keys::kEsc, keys::kEsc});
  open_modify_menu(z);
  EXPECT_EQ(category, 1);
}

}  // namespace
}  // namespace zk
