/*
 * Checks the directory listing from the filespec field to the closing count, against a fake reader
 * and a scripted terminal. A test sets the reader's entries, types its keys in advance and calls
 * list(): Enter ends the field, one key answers each pause and one more ends the closing line. A
 * script that runs out early leaves the screen as it stood at that wait, which is how the pictures
 * are taken. A script that fits exactly shows how many waits there were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"
#include "utilities/directory_listing.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using namespace test::colours;

const test::ColourKey kColours{{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}, {'.', kShadow}};

// 0x20 is the DOS archive bit, here an ordinary file; 0x10 is the directory bit.
DirectoryEntry entry(const std::string& name, std::uint8_t attribute = 0x20) {
  return {.name = name, .attribute = attribute};
}

// Files F1 to Fn, all counted.
std::vector<DirectoryEntry> files(int n) {
  std::vector<DirectoryEntry> out;
  for (int i = 1; i <= n; ++i) out.push_back(entry(format("F%d.TXT", i)));
  return out;
}

// The tests create this themselves, so that a loop over cases can start each one afresh.
struct ListingRun : test::DirectRun {
  ListingRun() { draw_main_screen(); }
  HeadlessTerminal& terminal() { return session.terminal; }
  test::FakeDirectoryReader& reader() { return session.directories; }
  // Runs the listing; true when it ended, false when it was still waiting
  // for a key once the script ran out (its screen is then the last shown).
  bool list() {
    try {
      directory_listing(z);
      return true;
    } catch (const ScriptFinished&) {
      return false;
    }
  }
  const ScreenImage& shown() { return terminal().screen(); }
  void with_mouse() {
    terminal().set_has_mouse(true);
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
  }
};

TEST(DirectoryListingColumns, NameMarkerAndBlankColumn) {
  // A column is 17 wide: 12 for the name and 5 for the marker or blanks.
  EXPECT_EQ(listing_column(entry("AUTOEXEC.BAT")), "AUTOEXEC.BAT     ");
  EXPECT_EQ(listing_column(entry("DOS", 0x10)), "DOS         <DIR>");
  // A directory with another bit is listed as a file.
  EXPECT_EQ(listing_column(entry("OLD", 0x11)), "OLD              ");
  // No entry gives blanks of the full width, which fill up a short last line.
  EXPECT_EQ(listing_column(std::nullopt), std::string(17, ' '));
}

TEST(DirectoryListingPicture, FileSpecWindowThenTheFirstPageWithLabelAndPause) {
  ListingRun run;
  run.reader().label = "WORK_DISK";
  // With the 60 files this makes 64 entries. The first page takes 14 * 4 = 56 of them: these four
  // and F1 to F52.
  std::vector<DirectoryEntry> entries = {entry(".", 0x10), entry("..", 0x10), entry("SUB", 0x10),
                                         entry("RO", 0x11)};
  for (const DirectoryEntry& f : files(60)) entries.push_back(f);
  run.reader().entries = entries;
  run.terminal().type_key(keys::kEnter);
  ASSERT_FALSE(run.list());
  // Stopped at the first pause: 14 lines of four, then the prompt.
  const ScreenImage& s = run.shown();
  // The bytes are line characters of code page 437. The title takes 13 of the 76 columns between
  // the corners, and the odd one of the other 63 goes to the right.
  EXPECT_EQ(row_text(s, 4, 1, 78),
            "\xDA" + std::string(31, '\xC4') + "[ Directory ]" + std::string(32, '\xC4') + "\xBF");
  EXPECT_TRUE(
      shows(s, 5, 2, " .           <DIR>  ..          <DIR>  SUB         <DIR>  RO               ", kNormal));
  EXPECT_TRUE(
      shows(s, 6, 2, " F1.TXT             F2.TXT             F3.TXT             F4.TXT           ", kNormal));
  EXPECT_TRUE(shows(s, 18, 2, " F49.TXT            F50.TXT            F51.TXT            F52.TXT          ",
                    kNormal));
  EXPECT_TRUE(shows(s, 19, 2, " Press a key to continue....", kEnhanced));
  // The prompt covers columns 2 to 29, and the blanks the other 48 up to 77.
  EXPECT_TRUE(shows(s, 19, 30, std::string(48, ' '), kNormal));
  EXPECT_TRUE(shows(s, 20, 3, " Disk Volume Name: WORK_DISK ", kBorder));
  EXPECT_EQ(s.at(20, 1).ch, 0xC0);
  EXPECT_EQ(s.at(20, 2).ch, 0xC4);
  EXPECT_TRUE(run.z.kit.text_cursor_visible());
  // The reader is asked twice for one listing, both times with the same filespec.
  EXPECT_EQ(run.reader().specs, (std::vector<std::string>{"*.*", "*.*"}));
}

TEST(DirectoryListingPicture, TheFileSpecWindow) {
  ListingRun run;
  // No key was typed, so the run stops at the field with the old filespec still in it.
  ASSERT_FALSE(run.list());
  // The shadow falls on the menu below and right of the window.
  EXPECT_TRUE(test::shows_picture(run.shown(), 18, 19,
                                  {
                                      "┌───────────────[ Filespec ]───────────────┐  ",
                                      "│ *.*                                      │  ",
                                      "└──────────────────────────────────────────┘  ",
                                      "              Description 1.1                 ",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB  ",
                                      "BneeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeenB..",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
                                      "  ............................................",
                                  },
                                  kColours));
}

struct Counting {
  const char* what;
  std::vector<DirectoryEntry> entries;
  std::vector<keys::Key> keys;  // after Enter in the field, the last one ends the closing line
  // Lines start at row 5: 7 entries fill rows 5 and 6, and the closing line stands at 7. From 14
  // lines on it stays at 19, as a longer listing scrolls.
  int closing_row;              // where the closing line stands
  // Directories are listed but not counted: the 7 entries with . and .. make 5.
  int files;
};

TEST(DirectoryListingCounting, LinesPausesAndTheClosingCount) {
  const keys::Key x = keys::key_for_char('x');
  std::vector<DirectoryEntry> with_dirs = files(5);
  with_dirs.insert(with_dirs.begin(), {entry(".", 0x10), entry("..", 0x10)});
  const Counting cases[] = {
      {"nothing matches: no lines, the count 0", {}, {x}, 5, 0},
      {"a short last line ends in blank columns", with_dirs, {x}, 7, 5},
      {"exactly 14 lines: one pause, the count writes over it", files(56), {x, x}, 19, 56},
      {"a second page scrolls in under the first", files(57), {x, x}, 19, 57},
      {"Esc at the pause stops with the count so far", files(100), {keys::kEsc, x}, 19, 56},
      {"a right click at the pause is Esc", files(100), {}, 19, 56},
  };
  for (const Counting& c : cases) {
    SCOPED_TRACE(c.what);
    ListingRun run;
    run.reader().entries = c.entries;
    run.terminal().type_key(keys::kEnter);
    // An empty key list marks the case with the click: button 2, the right one, answers the pause,
    // and x ends the closing line.
    if (c.keys.empty()) {
      run.with_mouse();
      run.terminal().click(10, 10, 2);
      run.terminal().type_key(x);
    }
    for (const keys::Key key : c.keys) run.terminal().type_key(key);
    // That list() returns rules out a wait too many; the empty script rules out one too few.
    ASSERT_TRUE(run.list());
    EXPECT_TRUE(run.terminal().script_empty());
    // The closing moment is the last one shown.
    const ScreenImage& s = run.shown();
    const std::string closing = format(" Files found:  %d  Press a key....", c.files);
    EXPECT_TRUE(shows(s, c.closing_row, 2, closing, kEnhanced));
    // The rest of the 76 columns must be blank, with nothing left of a pause prompt. A count of 56
    // makes a text of 34 characters and leaves 42 blanks.
    EXPECT_EQ(row_text(s, c.closing_row, 2 + static_cast<int>(closing.size()),
                       76 - static_cast<int>(closing.size())),
              std::string(76 - closing.size(), ' '));
  }
}

TEST(DirectoryListingCounting, TheShortLineAndTheScrolledPage) {
  std::vector<DirectoryEntry> with_dirs = files(5);
  with_dirs.insert(with_dirs.begin(), {entry(".", 0x10), entry("..", 0x10)});
  ListingRun run;
  run.reader().entries = with_dirs;
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_key(keys::kEnter);
  ASSERT_TRUE(run.list());
  // Seven entries make one full line and one of three, whose fourth column is blank.
  EXPECT_TRUE(shows(run.shown(), 6, 2,
                    " F3.TXT             F4.TXT             F5.TXT                              ", kNormal));

  ListingRun scrolled;
  scrolled.reader().entries = files(57);
  scrolled.terminal().type_key(keys::kEnter);
  scrolled.terminal().type_key(keys::kEnter);
  scrolled.terminal().type_key(keys::kEnter);
  ASSERT_TRUE(scrolled.list());
  // 57 files make 15 lines for 14 rows, so F1 to F4 have scrolled off and F57 stands alone in the
  // last row.
  EXPECT_EQ(row_text(scrolled.shown(), 5, 2, 8), " F5.TXT ");
  EXPECT_EQ(row_text(scrolled.shown(), 18, 2, 19), " F57.TXT           ");
}

struct SpecTyping {
  const char* what;
  std::string before;
  std::vector<keys::Key> keys;  // up to Enter
  std::string searched;
  // Differs from searched only where / was typed; a case that leaves it out expects the two alike.
  std::string kept = searched;  // remembered for the next listing
};

TEST(DirectoryListingFileSpec, UpperCaseFirstKeyRuleAndRemembered) {
  auto typed = [](const std::string& text) {
    std::vector<keys::Key> out;
    for (const char c : text) out.push_back(keys::key_for_char(static_cast<unsigned char>(c)));
    out.push_back(keys::kEnter);
    return out;
  };
  // End comes first, so *.TXT stays for editing. Three backspaces leave *. and then bat, with the
  // Enter that typed() adds, makes it *.BAT.
  std::vector<keys::Key> edit = {keys::kEnd, keys::kBackspace, keys::kBackspace, keys::kBackspace};
  for (const keys::Key k : typed("bat")) edit.push_back(k);
  const SpecTyping cases[] = {
      {"Enter keeps the old filespec", "*.*", {keys::kEnter}, "*.*"},
      {"a character first replaces it, in upper case", "*.*", typed("sub\\*.txt"), "SUB\\*.TXT"},
      {"a movement key first keeps it for editing", "*.TXT", edit, "*.BAT"},
      {"refused characters sound and are not taken", "*.*", typed("a;b|c"), "ABC"},
      {"the system's separator / is kept as typed and searched as \\", "*.*", typed("/tmp/sub/*.t?t"),
       "\\TMP\\SUB\\*.T?T", "/TMP/SUB/*.T?T"},
      {"both separators in one filespec", "*.*", typed("a:\\x/*"), "A:\\X\\*", "A:\\X/*"},
      {"the others next to / still refused", "*.*", typed("/a,b=c+d[e]\"f"), "\\ABCDEF", "/ABCDEF"},
  };
  for (const SpecTyping& c : cases) {
    SCOPED_TRACE(c.what);
    ListingRun run;
    run.z.utilities.file_spec = c.before;
    for (const keys::Key key : c.keys) run.terminal().type_key(key);
    // The reader has no entries, so there is no pause and this Enter ends the closing line.
    run.terminal().type_key(keys::kEnter);
    ASSERT_TRUE(run.list());
    EXPECT_EQ(run.reader().specs, (std::vector<std::string>{c.searched, c.searched}));
    EXPECT_EQ(run.z.utilities.file_spec.str(), c.kept);
  }
}

TEST(DirectoryListingFileSpec, EscListsNothingAndKeepsTheFilespec) {
  ListingRun run;
  run.z.utilities.file_spec = "A:\\DOS\\*.EXE";
  run.reader().entries = files(3);
  run.terminal().type_text("x");
  // The x replaces the text in the field, but Esc must still leave the remembered filespec as it
  // was.
  run.terminal().type_key(keys::kEsc);
  ASSERT_TRUE(run.list());
  EXPECT_TRUE(run.reader().specs.empty());
  EXPECT_EQ(run.z.utilities.file_spec.str(), "A:\\DOS\\*.EXE");
  EXPECT_FALSE(run.z.kit.text_cursor_visible());
  // Leaving by Esc gives the main screen its hot keys back, just as it hides the text cursor
  // again.
  EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kDown));
}

TEST(DirectoryListingLabel, NoLabelReadsNone) {
  ListingRun run;
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_key(keys::kEnter);
  ASSERT_TRUE(run.list());
  EXPECT_TRUE(shows(run.shown(), 20, 3, " Disk Volume Name: None ", kBorder));
  // The 24 characters of the text end at column 26, so the border's line goes on at 27.
  EXPECT_EQ(run.shown().at(20, 27).ch, 0xC4);
}

}  // namespace
}  // namespace zk
