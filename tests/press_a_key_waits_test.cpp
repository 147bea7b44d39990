#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/help_categories.h"
#include "core/help_setup.h"
#include "core/zeltik.h"
#include "platform/help/format/help_file_format.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"
#include "utilities/check_disk_dialog.h"
#include "utilities/directory_listing.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using namespace test::colours;

// ZELTIK.HLP with the main screen's category and those of the two
// dialogs whose waits are tried here, each a line of text.
std::string help_file_of_the_waits() {
  const struct {
    std::uint16_t number;
    const char* name;
    std::string text;
  } categories[] = {{help::kMainScreen, "Main", "Main screen help\n*E\n"},
                    {help::kCheckDisk, "ChkDsk", "Check disk help\n*E\n"},
                    {help::kDirectoryListing, "Dir", "Directory help\n*E\n"}};
  const std::string first_line = "*I help\n";
  std::string index, texts;
  auto offset =
      static_cast<std::uint32_t>(first_line.size() + (std::size(categories) + 1) * help_file::kRecordSize);
  for (const auto& category : categories) {
    index += help_file::encode_record({category.number, category.name, offset});
    texts += category.text;
    offset += static_cast<std::uint32_t>(category.text.size());
  }
  return first_line + index + help_file::encode_record({0, "", help_file::kEndOfIndex}) + texts;
}

// The program with help defined and the main screen's category on the
// help stack, as start-up leaves them.
struct HelpRun : test::DirectRun {
  HelpRun() {
    test::write_file("ZELTIK.HLP", help_file_of_the_waits());
    define_help(z);
    z.platform.help.push_category(help::kMainScreen);
    draw_main_screen();
  }
  // Runs the dialog; true when it ended, false when it still waited once
  // the script ran out (the last screen shown is then its moment).
  bool run(const std::function<void(Zeltik&)>& dialog) {
    try {
      dialog(z);
      return true;
    } catch (const ScriptFinished&) {
      return false;
    }
  }
  const ScreenImage& shown() { return session.terminal.screen(); }
};

// A wait of a dialog: the listing's entries, the keys that reach the wait
// from the dialog's start, the prompt it shows and the first line of the
// dialog's help.
struct Wait {
  const char* what;
  std::function<void(Zeltik&)> dialog;
  int entries;
  int row, col;
  std::string prompt;
  Attribute attr;
  std::string help;
};

std::vector<DirectoryEntry> files(int n) {
  std::vector<DirectoryEntry> out;
  for (int i = 1; i <= n; ++i) {
    DirectoryEntry file;
    file.name = "F" + std::to_string(i);
    file.attribute = 0x20;
    out.push_back(file);
  }
  return out;
}

// Runs the dialog to its wait, then the keys; true when the dialog ended.
bool run_wait(HelpRun& run, const Wait& wait, const std::vector<keys::Key>& keys) {
  run.session.directories.entries = files(wait.entries);
  run.session.terminal.type_key(keys::kEnter);  // accepts the dialog's field
  for (const keys::Key key : keys) run.session.terminal.type_key(key);
  return run.run(wait.dialog);
}

TEST(PressAKeyWaits, F1OpensHelpOnTheCategoryInForceAndTheWaitGoesOn) {
  const Wait waits[] = {
      {"the continue prompt after CHKDSK", check_disk_dialog, 0, 24, 0, " Press any key to continue... ",
       static_cast<Attribute>(kNormal | kBlink), "Check disk help"},
      // 60 files: a page of 14 lines, then one more line and the count.
      {"the listing's pause", directory_listing, 60, 19, 2, " Press a key to continue....", kEnhanced,
       "Directory help"},
      {"the listing's closing line", directory_listing, 0, 5, 2, " Files found:  0  Press a key....",
       kEnhanced, "Directory help"},
  };
  const keys::Key x = keys::key_for_char('x');
  for (const Wait& wait : waits) {
    SCOPED_TRACE(wait.what);
    // F1: the viewer over the wait, on the dialog's own category.
    {
      HelpRun run;
      ASSERT_FALSE(run_wait(run, wait, {keys::kF1}));
      const ScreenImage& s = run.shown();
      EXPECT_TRUE(shows(s, 3, 8,
                        "\xDA" + std::string(27, '\xC4') + "[ Help ]" + std::string(27, '\xC4') + "\xBF",
                        kHelpBorder));
      EXPECT_TRUE(shows(s, 4, 9, wait.help, kHelpText));
      EXPECT_TRUE(shows(s, 21, 23, " Press <ESC> to close help screen ", kHelpBorder));
    }
    // Esc closes the viewer; the prompt is there again, still waiting.
    {
      HelpRun run;
      ASSERT_FALSE(run_wait(run, wait, {keys::kF1, keys::kEsc}));
      const ScreenImage& s = run.shown();
      EXPECT_TRUE(shows(s, wait.row, wait.col, wait.prompt, wait.attr));
      EXPECT_NE(row_text(s, 3, 8, 10), "\xDA" + std::string(9, '\xC4'));
    }
    // Then a key ends the wait as it would have without help.
    {
      HelpRun run;
      const bool ended = run_wait(run, wait, {keys::kF1, keys::kEsc, x});
      EXPECT_TRUE(run.session.terminal.script_empty());
      if (wait.entries > 0) {
        // The listing went on to its last line and its count.
        EXPECT_FALSE(ended);
        EXPECT_TRUE(shows(run.shown(), 18, 2, " F57 ", kNormal));
        EXPECT_TRUE(shows(run.shown(), 19, 2, " Files found:  60  Press a key....", kEnhanced));
      } else {
        EXPECT_TRUE(ended);
      }
    }
  }
}

TEST(PressAKeyWaits, AClickThatClosesHelpDoesNotEndTheWait) {
  HelpRun run;
  HeadlessTerminal& terminal = run.session.terminal;
  terminal.set_has_mouse(true);
  run.session.platform.mouse.set_available(true);
  run.session.platform.mouse.reset();
  terminal.type_key(keys::kEnter);  // accepts the drive
  terminal.type_key(keys::kF1);
  terminal.click(10, 10, 2);  // the right button is Esc in the viewer
  ASSERT_FALSE(run.run(check_disk_dialog));
  EXPECT_TRUE(shows(run.shown(), 24, 0, " Press any key to continue... ", kNormal | kBlink));
  EXPECT_EQ(run.shown().at(3, 8).ch, ' ');
  EXPECT_TRUE(terminal.script_empty());
}

}  // namespace
}  // namespace zk
