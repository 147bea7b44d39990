/*
 * Runs menu choices whose path begins with a percent sign, which open another menu file in place
 * of running a command. A helper writes the settings, a calling book and a second book, queues an
 * Enter on the chosen choice and starts the program there. The tests then look at the screen, the
 * files, the bell count and the batch file left behind. They cover reading the page and choice
 * from the path, creating a missing menu with ways back, refused names, the run password and the
 * arguments for coming back later. All keys must be queued before the run begins.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>

#include "core/menu_book_file.h"
#include "core/zeltik.h"
#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

// The page header as the menu screen shows it.
std::string header(int page, int pages) {
  // The text is 15 characters, the same width as the field on screen, and with its end mark fills
  // the 16 bytes. Numbers are left-aligned in two places: page 3 of 3 reads " Menu 3  OF 3  ".
  char text[16];
  std::snprintf(text, sizeof text, " Menu %-2d OF %-2d ", page, pages);
  return text;
}

// The row and column of the pointer of choice k.
int pointer_row(int k) { return 6 + 2 * ((k - 1) % 5); }
// Choices 6 to 10 use the same five rows as 1 to 5, so choice 7 is at row 8, column 42.
int pointer_col(int k) { return k <= 5 ? 2 : 42; }

// Checks the header first and then the pointer, and says in the failure which of the two was wrong
// and what the header read.
testing::AssertionResult on_page_and_choice(const ScreenImage& s, int page, int pages, int choice) {
  const std::string got = row_text(s, 3, 63, 15);
  if (got != header(page, pages)) return testing::AssertionFailure() << "header \"" << got << "\"";
  if (row_text(s, pointer_row(choice), pointer_col(choice), 2) != "-\x10") {
    return testing::AssertionFailure() << "no pointer at choice " << choice;
  }
  return testing::AssertionSuccess();
}

// A book whose choices read "Work p.k", told apart from ZELTIK.DAT's.
MenuBook work_book(int pages) {
  // Only the names are changed; descriptions and commands stay those of the test book, so choice
  // 10 of page 3 still runs "echo 3.10".
  MenuBook book = test::test_book(pages);
  for (int p = 1; p <= pages; ++p) {
    for (int k = 1; k <= kChoicesPerPage; ++k) {
      book.page(p).slot(k).set_name("Work " + std::to_string(p) + "." + std::to_string(k));
    }
  }
  return book;
}

MenuBook read_book(const std::string& name) {
  MenuBook book;
  const auto text = dos::read_text(name);
  EXPECT_TRUE(text) << name;
  if (text) {
    // A value returned by the parser means failure, hence the test for false.
    EXPECT_FALSE(parse_menu_text(*text, book)) << name;
  }
  return book;
}

// Collects names and not contents, including those in subdirectories, to show that a run created
// or removed nothing.
std::set<std::string> files_here() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    names.insert(entry.path().string());
  return names;
}

// ZELTIK.DAT of two pages, WORK.DAT of three; the session starts on the
// page and choice given, whose path is the switch path.
class MenuSwitchRun {
 public:
  void prepare(const std::string& path, int page = 1, int choice = 1,
               RunConfig config = test::test_config()) {
    // run() takes its arguments from here, so prepare() has to come first.
    start_ = {"ZELTIK", std::to_string(page), std::to_string(choice)};
    // This is the command that appears in the last line of DEFAULT.BAT, as "MENU" with or without
    // arguments.
    config.menu_program_path = "MENU";
    test::write_config(config);
    MenuBook book = test::test_book(2);
    // Set on the starting choice alone; the other choices keep their ordinary commands.
    book.page(page).slot(choice).path = path;
    test::write_book(book, "ZELTIK.DAT");
    test::write_book(work_book(3), "WORK.DAT");
    // The first key presses Enter on the starting choice and so triggers the switch. Whatever a
    // test types after prepare() acts on what comes next, be it the new menu or a password prompt.
    session.terminal.type_key(keys::kEnter);
  }
  // The result is empty when the program gave no exit code. An optional holding 0 counts as true,
  // so EXPECT_FALSE(run()) is not a test for exit code 0.
  std::optional<int> run() { return session.run(start_); }
  const ScreenImage& screen() { return session.terminal.screen(); }
  test::Session session;
  std::vector<std::string> start_;
};
// The helper is kept apart from the fixture so that tests over a table can make a new one, with
// its own session, for each row.
class MenuSwitch : public testing::Test, public MenuSwitchRun {};

struct SwitchCase {
  const char* path;
  int page, choice;
};

TEST(MenuSwitchPaths, NameThenPageDigitThenTheLastChoiceDigit) {
  // The first digit is the page and the last one the choice, with 0 standing for 10: "2 99 4"
  // gives page 2, choice 4. A page the book lacks falls back to 1, as 9 does in this book of
  // three, while the choice after it still counts: "0 5" gives page 1, choice 5. A missing or
  // unreadable choice becomes 1.
  const SwitchCase cases[] = {
      {"%WORK", 1, 1},
      {"%WORK 2 3", 2, 3},
      {"%WORK 23", 2, 3},
      {"%WORK 2 10", 2, 10},
      {"%WORK   3   2", 3, 2},
      {"%WORK 3 0", 3, 10},
      {"%WORK 9", 1, 1},
      {"%WORK 0 5", 1, 5},
      {"%WORK 2 x", 2, 1},
      {"%WORK 2 99 4", 2, 4},
      {"%WORK 3", 3, 1},
      // The caret marks where the name begins even with the run password off.
      {"%^WORK 2 3", 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    MenuSwitchRun run;
    // Starting on page 2, choice 7 keeps the result apart from the start, since none of the rows
    // leads there.
    run.prepare(c.path, 2, 7);
    EXPECT_FALSE(run.run());
    EXPECT_TRUE(on_page_and_choice(run.screen(), c.page, 3, c.choice));
    // Page and choice could match in the wrong book; the "Work" name proves that WORK.DAT is
    // showing.
    const std::string name = "Work " + std::to_string(c.page) + "." + std::to_string(c.choice);
    EXPECT_NE(row_text(run.screen(), pointer_row(c.choice)).find(name), std::string::npos)
        << row_text(run.screen(), pointer_row(c.choice));
    EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
    EXPECT_EQ(run.session.terminal.bells(), 0);
  }
}

TEST_F(MenuSwitch, AMissingFileIsCreatedAsTheReturnMenu) {
  prepare("%NEW", 2, 10);
  EXPECT_FALSE(run());
  const MenuBook book = read_book("NEW.DAT");
  EXPECT_EQ(book.page_count, 1);
  EXPECT_EQ(book.page(1).name.str(), "");
  for (int k = 1; k <= 8; ++k) {
    // Names are stored padded to 30 characters, so an unnamed choice reads back as 30 blanks,
    // while descriptions and paths come back empty.
    EXPECT_EQ(book.page(1).slot(k).name.str(), std::string(30, ' ')) << k;
    EXPECT_EQ(book.page(1).slot(k).description.str(), "") << k;
    EXPECT_EQ(book.page(1).slot(k).path.str(), "") << k;
  }
  EXPECT_EQ(book.page(1).slot(9).name.str(), "Return to Last Menu           ");
  EXPECT_EQ(book.page(1).slot(9).description.str(), "Returns to Calling Menu Pages");
  // The way back names the calling page and choice. Choice 10 is written as 0, the single digit
  // that the path reader turns into 10 again.
  EXPECT_EQ(book.page(1).slot(9).path.str(), "%ZELTIK 2 0");
  EXPECT_EQ(book.page(1).slot(10).name.str(), "Return to Main Menu           ");
  EXPECT_EQ(book.page(1).slot(10).description.str(), "Returns to the Original Menu Pages");
  EXPECT_EQ(book.page(1).slot(10).path.str(), "%ZELTIK");
  // On screen: page 1 of 1, choice 1, and only choices 9 and 10 named.
  EXPECT_TRUE(on_page_and_choice(screen(), 1, 1, 1));
  EXPECT_EQ(row_text(screen(), 12, 44, 26), "9   Return to Last Menu   ");
  EXPECT_EQ(row_text(screen(), 14, 44, 26), "0   Return to Main Menu   ");
  EXPECT_EQ(row_text(screen(), 8, 5, 35), std::string(35, ' '));  // choice 2 has no name
  // The calling menu is untouched.
  EXPECT_EQ(read_book("ZELTIK.DAT").page_count, 2);
}

TEST_F(MenuSwitch, TheReturnMenuLeadsBackToTheCallingChoiceAndToTheMainMenu) {
  prepare("%NEW", 2, 10);
  session.terminal.type_text("9");
  ScreenImage back;
  // The run goes through all keys in one go, so the screen in the middle has to be copied by a hot
  // key while it shows. The copy lands in a local variable that must outlive the run.
  session.platform.keyboard.set_hot_key(keys::kF10, [&] { back = session.platform.kit.screen(); });
  session.terminal.type_key(keys::kF10);
  session.terminal.type_key(keys::kEnter);  // choice 10 again: NEW.DAT is there now
  session.terminal.type_text("0");          // %ZELTIK
  EXPECT_FALSE(run());
  EXPECT_TRUE(on_page_and_choice(back, 2, 2, 10));
  EXPECT_NE(row_text(back, 14).find("Page 2 choice 10"), std::string::npos);
  EXPECT_TRUE(on_page_and_choice(screen(), 1, 2, 1));
  EXPECT_NE(row_text(screen(), 6).find("Page 1 choice 1"), std::string::npos);
  EXPECT_EQ(read_book("NEW.DAT").page(1).slot(9).path.str(), "%ZELTIK 2 0");
  EXPECT_EQ(session.terminal.bells(), 0);
}

TEST_F(MenuSwitch, AnExistingFileIsOpenedAsItIs) {
  prepare("%WORK 2", 1, 4);
  const std::string before = test::read_file("WORK.DAT");
  EXPECT_FALSE(run());
  EXPECT_EQ(test::read_file("WORK.DAT"), before);
  // The path gives a page but no choice, so the pointer stands at choice 1.
  EXPECT_TRUE(on_page_and_choice(screen(), 2, 3, 1));
}

// A sub-menu planted by another user is not opened: none of its choices
// can run.
TEST_F(MenuSwitch, AnotherUsersMenuFileIsNotOpened) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  prepare("%WORK 2", 1, 4);
  // Done after prepare(), which writes the file, and before the run. The message expected below
  // holds the name "nobody", so the system must know user 65534 by that name.
  ASSERT_EQ(::chown("WORK.DAT", 65534, 65534), 0);
  // If the menu were opened in spite of its owner, this key would run its first choice and show up
  // in the command list.
  session.terminal.type_text("1");
  EXPECT_EQ(run(), 3);
  EXPECT_NE(session.terminal.console().find("zeltik: WORK.DAT in " + dos::current_directory() +
                                            " belongs to nobody, so it was not used"),
            std::string::npos)
      << session.terminal.console();
  EXPECT_TRUE(session.commands.lines.empty());
  EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
}

struct UnusableName {
  const char* what;
  std::string path;
};

TEST(MenuSwitchUnusableNames, RingTheBellAndChangeNothing) {
  // The limit is 76 characters for the name with its ".DAT": 73 and 4 make 77, one too many.
  // Digits after the name do not count towards it.
  const UnusableName cases[] = {
      {"a lone percent sign", "%"},
      {"a blank after the percent sign", "% WORK"},
      {"a blank and one letter", "% x"},
      {"nothing after the caret", "%^"},
      {"a blank after the caret", "%^ WORK 2"},
      {"73 characters and .DAT make 77", "%" + std::string(73, 'N')},
      {"and with digits after it", "%" + std::string(73, 'N') + " 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuSwitchRun run;
    run.prepare(c.path, 2, 4);
    // Taken after prepare(), so the files it writes are already in the list and only changes made
    // by the run can show.
    const std::set<std::string> before = files_here();
    EXPECT_FALSE(run.run());
    EXPECT_EQ(run.session.terminal.bells(), 1);
    EXPECT_EQ(files_here(), before);
    // The program stays on the calling menu at the same choice: page 2 of 2, choice 4.
    EXPECT_TRUE(on_page_and_choice(run.screen(), 2, 2, 4));
    EXPECT_NE(row_text(run.screen(), 12).find("Page 2 choice 4"), std::string::npos);
  }
}

TEST_F(MenuSwitch, ANameThatJustFitsIsCreated) {
  const std::string name(72, 'N');  // with .DAT, all 76 characters
  // The " 19" is read as page 1, choice 9, and the new menu's single page has that choice.
  prepare("%" + name + " 19");
  EXPECT_FALSE(run());
  EXPECT_EQ(session.terminal.bells(), 0);
  EXPECT_TRUE(std::filesystem::exists(name + ".DAT"));
  EXPECT_TRUE(on_page_and_choice(screen(), 1, 1, 9));
}

TEST_F(MenuSwitch, ANameWithADirectoryIsOpenedUnderTheCurrentDirectory) {
  // The directory must exist before the book is written into it further down.
  std::filesystem::create_directory("SUB");
  RunConfig config = test::test_config();
  // With 'Y' the last batch line names the menu file, page and choice to come back to; here that
  // must include the directory.
  config.return_to_last_menu_choice = 'Y';
  prepare("%SUB/WORK 2 3", 1, 1, config);
  MenuBook sub = work_book(2);
  sub.page(2).slot(3).path = "echo sub";
  test::write_book(sub, "SUB/WORK.DAT");
  session.terminal.type_key(keys::kEnter);  // runs choice 3 of page 2 there
  EXPECT_EQ(run(), 0);
  // The file name keeps its directory and ".DAT", so coming back opens SUB/WORK.DAT and not the
  // WORK.DAT beside it.
  EXPECT_EQ(test::read_file("DEFAULT.BAT"), "ECHO OFF\r\necho sub\r\nMENU SUB/WORK.DAT 2 3\r\n");
}

TEST_F(MenuSwitch, AMissingFileWithADirectoryIsCreatedThere) {
  std::filesystem::create_directory("SUB");
  prepare("%SUB/NEW", 2, 3);
  EXPECT_FALSE(run());
  EXPECT_FALSE(std::filesystem::exists("NEW.DAT"));
  // The calling menu lies in the current directory, so the way back has no directory in it even
  // though the new file is in SUB.
  EXPECT_EQ(read_book("SUB/NEW.DAT").page(1).slot(9).path.str(), "%ZELTIK 2 3");
  EXPECT_TRUE(on_page_and_choice(screen(), 1, 1, 1));
}

class MenuSwitchGuarded : public MenuSwitch {
 public:
  // Queues the whole dialogue in order: the Enter from prepare() brings up the prompt, F10 copies
  // the screen while the prompt is showing, then come the typed password and its Enter. The caret
  // in the path and the 'Y' setting are both in place, so that the password is asked for.
  void prepare_guarded(const std::string& typed) {
    RunConfig config = test::test_config();
    config.use_run_password = 'Y';
    config.menu_choice_password = "open";
    prepare("%^WORK 3", 1, 2, config);
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen = session.platform.kit.screen(); });
    session.terminal.type_key(keys::kF10);
    session.terminal.type_text(typed);
    session.terminal.type_key(keys::kEnter);
  }
  // The screen as it was when F10 was pressed, with the prompt on it; after the run the prompt is
  // gone.
  ScreenImage seen;
};

TEST_F(MenuSwitchGuarded, TheRightPasswordOpensTheGuardedMenu) {
  prepare_guarded("open");
  EXPECT_FALSE(run());
  EXPECT_NE(row_text(seen, 10, 25, 32).find(" Run Password? "), std::string::npos);
  EXPECT_TRUE(on_page_and_choice(screen(), 3, 3, 1));
  EXPECT_EQ(session.terminal.bells(), 0);
}

TEST_F(MenuSwitchGuarded, AWrongPasswordStaysOnTheCallingMenu) {
  // Differs from the right password in one capital letter, so the comparison must respect case.
  prepare_guarded("Open");
  EXPECT_FALSE(run());
  EXPECT_TRUE(on_page_and_choice(screen(), 1, 2, 2));
  EXPECT_NE(row_text(screen(), 8).find("Page 1 choice 2"), std::string::npos);
  EXPECT_EQ(session.terminal.bells(), 1);
  EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
}

TEST(SubMenuExitRuns, TheReturnArgumentsNameTheSubMenuOnlyWhenAsked) {
  for (const char flag : {'Y', 'N'}) {
    SCOPED_TRACE(flag);
    MenuSwitchRun run;
    RunConfig config = test::test_config();
    config.return_to_last_menu_choice = flag;
    run.prepare("%WORK 3 2", 1, 1, config);
    // Pressed in the sub-menu, where 0 picks choice 10 of the page showing, page 3.
    run.session.terminal.type_text("0");  // echo 3.10 of WORK.DAT
    EXPECT_EQ(run.run(), 0);
    // With 'Y' the last line reads "MENU WORK.DAT 3 10", giving the choice as a full number and
    // not as the single digit used in menu paths. With 'N' it is the bare program name.
    EXPECT_EQ(test::read_file("DEFAULT.BAT"), flag == 'Y' ? "ECHO OFF\r\necho 3.10\r\nMENU WORK.DAT 3 10\r\n"
                                                          : "ECHO OFF\r\necho 3.10\r\nMENU\r\n");
    // The saved settings remember the sub-menu either way.
    EXPECT_EQ(test::read_file(kRunConfigFile).substr(414, 9), std::string("WORK.DAT\0", 9));
  }
}

struct ReturnPath {
  const char* current_file;
  int page, choice;
  const char* path;
};

TEST(SubMenuReturnMenu, ChoiceNineLeadsBackToTheMenuThatWasShowing) {
  // The path is a percent sign, the file name without any ".DAT", then the page and the choice as
  // their last digits. Page 10 with choice 5 thus becomes "0 5", and "A.DATB.DAT" loses both parts
  // and becomes "AB".
  const ReturnPath cases[] = {
      {"ZELTIK.DAT", 2, 10, "%ZELTIK 2 0"},    {"ZELTIK.DAT", 10, 5, "%ZELTIK 0 5"},
      {"SUB/WORK.DAT", 1, 1, "%SUB/WORK 1 1"}, {"A.DATB.DAT", 3, 4, "%AB 3 4"},  // every .DAT goes
      {"menu.dat", 1, 2, "%menu.dat 1 2"},                                       // only the upper-case text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current_file);
    test::Session session;
    ProgramState program(session.platform);
    Zeltik& z = program.z;
    // Ten pages, so that the row with current page 10 points at a page the book has.
    z.book = test::test_book(10);
    z.book.menu_file_name = c.current_file;
    z.book.current_page = c.page;
    z.book.current_choice = c.choice;
    // Called directly, without keys or a run; the calling file, page and choice come from the book
    // in memory, so they must be set before this.
    create_return_menu(z, "NEW.DAT");
    const MenuBook book = read_book("NEW.DAT");
    EXPECT_EQ(book.page_count, 1);
    EXPECT_EQ(book.page(1).slot(9).path.str(), c.path);
    EXPECT_EQ(book.page(1).slot(10).path.str(), "%ZELTIK");
    EXPECT_EQ(z.book.page_count, 1);  // the book in memory is the return menu too
  }
}

}  // namespace
}  // namespace zk
