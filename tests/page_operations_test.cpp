/*
 * Scripts whole sessions to check the letters that add, insert, delete, copy and transfer on the
 * menu screen. A test writes the configuration and ZELTIK.DAT, queues its keys and then runs the
 * session, so files, keys and hot keys must all be in place before the run. Results come from
 * ZELTIK.DAT read back from disk, the final screen and the bell count, while a hot key captures a
 * state in the middle of a run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

class PageOperations : public testing::Test {
 protected:
  void start(int pages, RunConfig config = test::test_config()) {
    test::write_config(config);
    test::write_book(test::test_book(pages), "ZELTIK.DAT");
  }
  // Reading from disk makes a change that was kept only in memory fail the test. The EXPECT checks
  // do not stop it, so unreadable text falls back to "" rather than dereferencing an empty
  // optional.
  MenuBook file() {
    MenuBook book;
    const auto text = dos::read_text("ZELTIK.DAT");
    EXPECT_TRUE(text);
    EXPECT_FALSE(parse_menu_text(text ? *text : "", book));
    return book;
  }
  std::string page_header() { return row_text(session.terminal.screen(), 3, 63, 15); }
  std::string name(const MenuBook& book, int page, int slot) { return book.page(page).slot(slot).name.str(); }
  // The text may have at most 30 characters, or the unsigned subtraction wraps. "Page 1 choice 4"
  // has 15 and gets 15 spaces.
  static std::string padded(const std::string& text) { return text + std::string(30 - text.size(), ' '); }
  void keys(std::initializer_list<keys::Key> list) {
    for (keys::Key key : list) session.terminal.type_key(key);
  }
  test::Session session;
};

keys::Key key(char c) { return keys::key_for_char(static_cast<std::uint8_t>(c)); }

TEST_F(PageOperations, AddPageUpToTen) {
  start(9);
  // The first letter turns nine pages into ten; the second finds the book full, and the count
  // stays at 10.
  keys({key('a'), key('A')});
  EXPECT_FALSE(session.run());
  const MenuBook book = file();
  EXPECT_EQ(book.page_count, 10);
  EXPECT_EQ(book.page(10).name, "");
  EXPECT_EQ(name(book, 10, 1), std::string(30, ' '));
  EXPECT_EQ(page_header(), " Menu 10 OF 10 ");
  EXPECT_EQ(row_text(session.terminal.screen(), 6, 2, 2), "-\x10");
}

TEST_F(PageOperations, InsertPageAtTheCurrentPage) {
  start(3);
  // Down leaves choice 1 first; otherwise the last check, that the highlight is back on choice 1,
  // would prove nothing.
  keys({keys::kPgDn, keys::kDown, key('i')});
  EXPECT_FALSE(session.run());
  const MenuBook book = file();
  EXPECT_EQ(book.page_count, 4);
  EXPECT_EQ(book.page(2).name, "");
  EXPECT_EQ(book.page(3).name, "Page name 2");
  EXPECT_EQ(book.page(4).name, "Page name 3");
  EXPECT_EQ(page_header(), " Menu 2  OF 4  ");
  EXPECT_EQ(row_text(session.terminal.screen(), 6, 2, 2), "-\x10");
}

TEST_F(PageOperations, DeleteAnswers) {
  struct Case {
    keys::Key answer;
    int pages_after;
    int extra_bells;  // beyond the question's own
  };
  // Ctrl-End puts page 3 in view. A yes removes it and shows page 1 of 2, while the other answers
  // stay on page 3; 'x' counts as a no with one more bell.
  for (const Case c : {Case{key('y'), 2, 0}, Case{key('Y'), 2, 0}, Case{key('n'), 3, 0},
                       Case{keys::kEnter, 3, 0}, Case{key('x'), 3, 1}}) {
    SCOPED_TRACE(c.answer);
    test::Session run;
    test::write_config(test::test_config());
    test::write_book(test::test_book(3), "ZELTIK.DAT");
    run.terminal.type_key(keys::kCtrlEnd);
    run.terminal.type_key(key('d'));
    ScreenImage asked;
    // F10 is queued between the letter and the answer, so the screen is copied while the question
    // still stands.
    run.platform.keyboard.set_hot_key(keys::kF10, [&] { asked = run.platform.kit.screen(); });
    run.terminal.type_key(keys::kF10);
    run.terminal.type_key(c.answer);
    EXPECT_FALSE(run.run());
    EXPECT_EQ(test::row_text(asked, 20, 16, 52), "Are you sure you want to DELETE this page? (Y/N) [N]");
    // The question starts at column 16 and its default N has index 50, which gives column 66.
    EXPECT_EQ(asked.at(20, 66).attr, 0x15);  // the default answer in the selected colour
    EXPECT_EQ(run.terminal.bells(), 1 + c.extra_bells);
    MenuBook book;
    parse_menu_text(*dos::read_text("ZELTIK.DAT"), book);
    EXPECT_EQ(book.page_count, c.pages_after);
    EXPECT_EQ(test::row_text(run.terminal.screen(), 20, 1, 78), std::string(78, ' '));
    EXPECT_EQ(test::row_text(run.terminal.screen(), 3, 63, 15),
              c.pages_after == 2 ? " Menu 1  OF 2  " : " Menu 3  OF 3  ");
  }
}

TEST_F(PageOperations, TheLastPageCannotBeDeleted) {
  start(1);
  keys({key('d')});
  EXPECT_FALSE(session.run());
  EXPECT_EQ(file().page_count, 1);
  EXPECT_EQ(session.terminal.bells(), 1);
  EXPECT_EQ(row_text(session.terminal.screen(), 20, 1, 78), std::string(78, ' '));
}

TEST_F(PageOperations, TheLastPageMessageBlinksForFiftyTicks) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  const auto before = session.clock.now();
  keys({key('d')});
  EXPECT_FALSE(session.run());
  const auto after = session.clock.now();
  // Both readings are in hundredths without the hour, so they must lie in the same hour. 50 / 18.2
  // is about 2.747 seconds, and 270 leaves a little room below that.
  const int elapsed = (after.minute * 60 + after.second) * 100 + after.hundredths -
                      ((before.minute * 60 + before.second) * 100 + before.hundredths);
  EXPECT_GE(elapsed, 270);  // 50 ticks of 1/18.2 second
}

TEST_F(PageOperations, TransferMovesAChoiceBetweenPages) {
  start(2);
  std::optional<MenuBook> after_pick_up;
  std::string marker;
  session.platform.keyboard.set_hot_key(keys::kF10, [&] {
    after_pick_up = file();
    marker = row_text(session.platform.kit.screen(), 3, 1, 3);
  });
  // Three Downs reach choice 4, which the first 't' picks up. PgDn starts page 2 on choice 1,
  // Right goes across to choice 6 and Down to 7, where 'T' puts it down.
  keys({keys::kDown, keys::kDown, keys::kDown, key('t'), keys::kF10, keys::kPgDn, keys::kRight, keys::kDown,
        key('T')});
  EXPECT_FALSE(session.run());
  ASSERT_TRUE(after_pick_up);
  EXPECT_EQ(name(*after_pick_up, 1, 4), std::string(30, ' '));
  EXPECT_EQ(after_pick_up->page(1).slot(4).path, "");
  EXPECT_EQ(marker, "<T>");
  const MenuBook book = file();
  EXPECT_EQ(name(book, 1, 4), std::string(30, ' '));
  EXPECT_EQ(name(book, 2, 7), padded("Page 1 choice 4"));
  EXPECT_EQ(book.page(2).slot(7).path, "echo 1.4");
  EXPECT_EQ(row_text(session.terminal.screen(), 3, 1, 3), "   ");
}

TEST_F(PageOperations, TransferIsRefusedWhileACopyIsHeld) {
  start(1);
  keys({key('c'), keys::kDown, key('t')});
  EXPECT_FALSE(session.run());
  const MenuBook book = file();
  EXPECT_EQ(name(book, 1, 1), padded("Page 1 choice 1"));
  EXPECT_EQ(name(book, 1, 2), padded("Page 1 choice 2"));
  EXPECT_EQ(row_text(session.terminal.screen(), 3, 1, 3), "<C>");
}

TEST_F(PageOperations, CopyIsRefusedWhileATransferIsHeld) {
  start(1);
  // The 'c' must be ignored without dropping what is held, so that the second 't' can still put
  // choice 1 down over choice 2.
  keys({key('t'), keys::kDown, key('c'), key('t')});
  EXPECT_FALSE(session.run());
  const MenuBook book = file();
  EXPECT_EQ(name(book, 1, 1), std::string(30, ' '));
  EXPECT_EQ(name(book, 1, 2), padded("Page 1 choice 1"));
}

TEST_F(PageOperations, CopyPutsADuplicateDown) {
  start(1);
  keys({key('c'), keys::kDown, key('c')});
  EXPECT_FALSE(session.run());
  const MenuBook book = file();
  EXPECT_EQ(name(book, 1, 1), padded("Page 1 choice 1"));
  EXPECT_EQ(name(book, 1, 2), padded("Page 1 choice 1"));
}

TEST_F(PageOperations, EditingLettersDoNothingWithEditingDisallowed) {
  RunConfig config = test::test_config();
  config.menu_editing_allowed = 'N';
  // Password use is switched on so that a prompt would appear if the letters got past the editing
  // switch.
  config.use_edit_password = 'Y';
  start(2, config);
  keys({key('a'), key('i'), key('t'), key('d')});
  EXPECT_FALSE(session.run());
  EXPECT_EQ(file().page_count, 2);
  EXPECT_EQ(session.terminal.bells(), 0);  // and no password was asked
}

TEST_F(PageOperations, EditingLettersAskTheEditPassword) {
  RunConfig config = test::test_config();
  config.use_edit_password = 'Y';
  config.edit_modify_password = "Edit";
  start(2, config);
  session.terminal.type_key(key('a'));
  session.terminal.type_text("edit");  // wrong case: refused
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(key('a'));
  // The password is compared with its case, but the spaces around the typed text do not count.
  session.terminal.type_text(" Edit ");
  session.terminal.type_key(keys::kEnter);
  EXPECT_FALSE(session.run());
  EXPECT_EQ(file().page_count, 3);
  EXPECT_EQ(session.terminal.bells(), 1);
}

}  // namespace
}  // namespace zk
