#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/kit/keyboard.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::shows;
using test::colours::kHelpBorder;
using test::colours::kHelpText;

const keys::Key kF1 = keys::kF1, kEnter = keys::kEnter;

// The program on the main screen with the shipped ZELTIK.HLP and two quick
// keys: F9 asks for parameters, F10 runs at once.
struct ProgramWithShippedHelp {
  ProgramWithShippedHelp() {
    RunConfig config = test::test_config();
    config.f9_screen_description = "Files";
    config.f9_dos_command = "ls";
    config.f9_prompt_required = 'Y';
    config.f10_screen_description = "Disk";
    config.f10_dos_command = "df";
    test::write_config(config);
    test::write_book(test::test_book(1), "ZELTIK.DAT");
    test::write_file("ZELTIK.HLP", test::read_file(std::string(ZELTIK_SHIPPED_DIR) + "/ZELTIK.HLP"));
  }
  // The screen once the keys have been read and the program waits again.
  const ScreenImage& run(const std::vector<keys::Key>& keys) {
    for (const keys::Key k : keys) session.terminal.type_key(k);
    EXPECT_EQ(session.run(), std::nullopt);
    return session.terminal.screen();
  }
  test::Session session;
};

// The viewer's frame and the first line of the category it shows.
void expect_help_titled(const ScreenImage& s, const std::string& title) {
  EXPECT_TRUE(shows(s, 3, 8, "\xDA" + std::string(27, '\xC4') + "[ Help ]" + std::string(27, '\xC4') + "\xBF",
                    kHelpBorder));
  EXPECT_TRUE(shows(s, 4, 9, title, kHelpText));
}

TEST(HelpInEveryDialog, F1ShowsTheDialogsOwnCategory) {
  const keys::Key u = keys::key_for_char('u');
  struct Case {
    const char* where;
    std::vector<keys::Key> keys;  // from the main screen to F1
    std::string title;
  };
  const Case cases[] = {
      {"the filespec", {u, keys::function_key(1), kF1}, "DIR: THE DIRECTORY LISTING"},
      {"the listing's closing line", {u, keys::function_key(1), kEnter, kF1}, "DIR: THE DIRECTORY LISTING"},
      {"the format dialog's size menu", {u, keys::function_key(2), kF1}, "FORMAT: FORMATTING A DISKETTE"},
      {"format's continue prompt", {u, keys::function_key(2), kEnter, kF1}, "FORMAT: FORMATTING A DISKETTE"},
      {"the disk-copy parameters", {u, keys::function_key(3), kF1}, "DSKCPY: COPYING A DISKETTE"},
      {"disk copy's continue prompt", {u, keys::function_key(3), kEnter, kF1}, "DSKCPY: COPYING A DISKETTE"},
      {"the check-disk drive", {u, keys::function_key(4), kF1}, "CHKDSK: CHECKING A DISK"},
      {"check disk's continue prompt", {u, keys::function_key(4), kEnter, kF1}, "CHKDSK: CHECKING A DISK"},
      {"the copy-file source", {u, keys::function_key(5), kF1}, "COPY: COPYING A FILE"},
      {"the copy-file destination", {u, keys::function_key(5), kEnter, kF1}, "COPY: COPYING A FILE"},
      {"the time", {u, keys::function_key(7), kF1}, "TIME: SETTING THE CLOCK"},
      {"the date", {u, keys::function_key(8), kF1}, "DATE: SETTING THE DATE"},
      {"the quick-key prompt", {u, keys::function_key(9), kF1}, "THE QUICK KEYS"},
      {"the quick key's continue prompt", {u, keys::function_key(9), kEnter, kF1}, "THE QUICK KEYS"},
      {"a quick key without a prompt", {u, keys::function_key(10), kF1}, "THE QUICK KEYS"},
      {"the main screen after a utility", {u, keys::function_key(4), keys::kEsc, kF1}, "THE MAIN SCREEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ProgramWithShippedHelp program;
    expect_help_titled(program.run(c.keys), c.title);
  }
}

// While the shell has the screen, the category in force is the DOS shell's:
// a key read then (F1 here) opens the viewer on it.
TEST(HelpInEveryDialog, TheDosShellHandOverCarriesItsOwnCategory) {
  ProgramWithShippedHelp program;
  test::Session& session = program.session;
  int category_in_force = 0;
  session.commands.while_running = [&](const std::string& line) {
    if (line != "COMMAND") return;
    category_in_force = session.platform.help.category_to_show();
    session.terminal.type_key(kF1);
    static_cast<void>(session.platform.keyboard.read_key());
  };
  const ScreenImage& s = program.run({keys::key_for_char('u'), keys::function_key(6)});
  EXPECT_EQ(category_in_force, help::kDosShell);
  expect_help_titled(s, "DOS: A SHELL");
}

}  // namespace
}  // namespace zk
