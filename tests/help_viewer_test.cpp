/*
 * Runs the help viewer on small help files built in memory and checks the screen it leaves.
 * help_file lays out index and texts, and ViewerRig writes them to disk, binds help to F1 and
 * feeds scripted keys. The viewer runs inside the read_key call that meets F1; when the script
 * runs out there, the exception leaves the screen as the last key made it, and the tests read
 * that. Where the viewer closes before the script ends, the screens kept in seen show what was
 * visible inside. The last tests do the same through the whole program.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/help/format/help_file_format.h"
#include "platform/help/help_facility.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;

// The attributes differ from one another, so the colour of a cell tells whether it was drawn as
// border, text, reference, bar or backdrop.
constexpr Attribute kWindow = 0x1B, kText = 0x1E, kReference = 0x1F, kBar = 0x70, kBackdrop = 0x07;
const test::ColourKey kColours{{'W', kWindow}, {'t', kText}, {'r', kReference}, {'b', kBar}};
constexpr const char* kFile = "HELP.HLP";
// The viewer's inside begins at screen row 4, column 9; its bottom border
// is row 21, with the page indicator from column 60.
constexpr int kTop = 4, kLeft = 9;
// C4 hex is the horizontal border line in code page 437. Five of them and a four-letter key name
// fill the nine columns of the indicator, as does PgUp/PgDn.
const std::string kRule = "\xC4\xC4\xC4\xC4\xC4";

keys::Key key(char c) { return keys::key_for_char(static_cast<std::uint8_t>(c)); }

struct Topic {
  int number;
  std::string name;
  std::string text;  // as the file holds it, marks and all
};

// A help file of the topics in index order.
std::string help_file(const std::vector<Topic>& topics, const std::string& first_line = "*I test\n",
                      bool terminated = true) {
  // The end record takes up room in the index like a topic's record, so it has to be counted
  // before the offsets are worked out.
  const std::size_t records = topics.size() + (terminated ? 1 : 0);
  // Offsets count from the start of the file. With the default first line of 8 bytes, two topics
  // and the end record, the first text starts at 8 + 3 * kRecordSize.
  const std::size_t texts_start = first_line.size() + records * help_file::kRecordSize;
  std::string index, texts;
  for (const Topic& topic : topics) {
    // The record has to be made before the topic's text is appended: until then texts.size() is
    // where that text will begin.
    index += help_file::encode_record({static_cast<std::uint16_t>(topic.number), topic.name,
                                       static_cast<std::uint32_t>(texts_start + texts.size())});
    texts += topic.text;
  }
  if (terminated) index += help_file::encode_record({0, "", help_file::kEndOfIndex});
  return first_line + index + texts;
}

// The kit with help defined on HELP.HLP over a backdrop, category 1
// current. The open action keeps, for every key read from then on, the
// screen and the state the key found.
struct ViewerRig {
  struct Moment {
    ScreenImage screen;
    int mouse_mode;
    bool escape_handling, pointer_shown, cursor_shown, hot_key;
  };

  // The backdrop fills the whole 25 by 80 screen, so there is a known picture below the viewer to
  // return to. Category 1 is set last, and a test that wants another one sets it before run.
  explicit ViewerRig(const std::string& bytes) {
    test::write_file(kFile, bytes);
    EXPECT_NE(kit.open_window(0, 0, 24, 79, BorderStyle::None, kBackdrop, kBackdrop), 0);
    // The name is given in lower case although the file is written as HELP.HLP, and the tests
    // count on it being found. Both lambdas hold this, so a rig must stay where it was built as
    // long as keys are read.
    help.define("help.hlp", keys::kF1, {kWindow, kText, kReference, kBar}, [this] {
      ++opened;
      keyboard.set_idle_hook([this] {
        seen.push_back({kit.screen(), keyboard.mouse_mode(), keyboard.escape_handling(),
                        session.platform.mouse.pointer_shown(), kit.text_cursor_visible(),
                        keyboard.has_hot_key(keys::kF10)});
      });
    });
    help.set_category(1);
  }

  // Presses F1, then the keys; gives the key read after the viewer closed,
  // or 0 when the keys ran out inside it.
  keys::Key run(std::initializer_list<keys::Key> keys = {}) {
    // F1 must be first in the script: read_key takes it as a hot key and opens the viewer, which
    // then reads the keys after it. Only a key left over once the viewer has closed comes back
    // from read_key.
    session.terminal.type_key(keys::kF1);
    for (const keys::Key k : keys) session.terminal.type_key(k);
    try {
      return keyboard.read_key();
    } catch (const ScriptFinished&) {
      // The exception has passed through the open viewer, so its window is still on the terminal's
      // screen for row and indicator to read.
      return 0;
    }
  }

  // What the user sees now, inside the viewer.
  const ScreenImage& screen() const { return session.terminal.screen(); }
  std::string row(int r) const { return row_text(screen(), kTop + r, kLeft, 62); }
  std::string indicator() const { return row_text(screen(), 21, 60, 9); }

  // Must stay above the three references, since members are initialised in the order of
  // declaration and these refer into the session.
  test::Session session;
  WindowKit& kit = session.platform.kit;
  Keyboard& keyboard = session.platform.keyboard;
  HelpFacility& help = session.platform.help;
  int opened = 0;
  // Entry 0 is the screen as the viewer first waited for a key, before any scripted key after F1
  // took effect.
  std::vector<Moment> seen;
};

// Fills a text up to the 62 columns inside the window. The text must not be longer: the unsigned
// subtraction would wrap round and the string constructor would throw.
std::string padded(const std::string& text) { return text + std::string(62 - text.size(), ' '); }

// The whole window is compared, characters and colours. The ^ marks take up no column, and the
// first reference is under the bar from the start, so Other is in the bar's colour and Second in
// that of a reference.
TEST(HelpViewer, ShowsTheCategoryWithItsCrossReferencesAsAMenu) {
  ViewerRig rig(help_file({{1, "Start", "Welcome\n\nSee ^Other^ or ^Second^ now.\n*E\n"},
                           {2, "Other", "other\n*E\n"},
                           {3, "Second", "second\n*E\n"}}));
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(rig.opened, 1);
  // The line character is three bytes long in UTF-8, so it cannot be repeated with the count
  // constructor of std::string, which takes a single char.
  const auto line = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "─";
    return out;
  };
  const auto inside = [](const std::string& text) { return "│" + padded(text) + "│"; };
  // Cells behind the end of a text keep the window colour; the text colour reaches only as far as
  // characters were written, spaces between words included.
  const auto inside_colours = [](const std::string& grid) {
    return "W" + grid + std::string(62 - grid.size(), 'W') + "W";
  };
  std::vector<std::string> text = {"┌" + line(27) + "[ Help ]" + line(27) + "┐", inside("Welcome"),
                                   inside(""), inside("See Other or Second now.")};
  std::vector<std::string> colours = {std::string(64, 'W'), inside_colours("ttttttt"), inside_colours(""),
                                      inside_colours("ttttbbbbbttttrrrrrrttttt")};
  // Fourteen empty rows bring the picture to 19 with both borders, which is screen rows 3 to 21.
  for (int r = 4; r < 18; ++r) {
    text.push_back(inside(""));
    colours.push_back(inside_colours(""));
  }
  text.push_back("└" + line(62) + "┘");
  colours.push_back(std::string(64, 'W'));
  EXPECT_TRUE(test::shows_picture(rig.screen(), 3, 8, text, colours, kColours));
}

// The topics mix marks in both cases: *p and *e work like *P and *E, and what follows the mark on
// its line is dropped. The third topic has no end mark, so the end of the file has to serve as
// one.
TEST(HelpViewer, PgDnAndPgUpTurnThePagesAndTheIndicatorSaysWhichWay) {
  const std::string file = help_file({{1, "Three", "one\n*P\ntwo\n*p not shown\nthree\n*e\n"},
                                      {2, "Single", "alone\n*E\n"},
                                      {3, "Unended", "first\n*P\nlast in the file\n"}});
  struct Case {
    int category;
    // The keys of a list live as long as the cases array that is brace-initialised with them. A
    // Case copied out of this test would refer to keys that are gone.
    std::initializer_list<keys::Key> keys;
    std::string first_row, indicator;
  };
  const keys::Key kDn = keys::kPgDn, kUp = keys::kPgUp;
  const Case cases[] = {
      {1, {}, "one", kRule + "PgDn"},
      {1, {kDn}, "two", "PgUp/PgDn"},
      {1, {kDn, kDn}, "three", kRule + "PgUp"},
      {1, {kDn, kDn, kDn}, "three", kRule + "PgUp"},  // PgDn on the last page: no change
      {1, {kUp}, "one", kRule + "PgDn"},              // PgUp on the first page: no change
      {1, {kDn, kDn, kUp}, "two", "PgUp/PgDn"},
      {1, {kDn, key('x'), kDn}, "three", kRule + "PgUp"},
      {2, {}, "alone", kRule + "\xC4\xC4\xC4\xC4"},
      {2, {kDn, kUp}, "alone", kRule + "\xC4\xC4\xC4\xC4"},
      {3, {kDn, kDn}, "last in the file", kRule + "PgUp"},  // the end of the file ends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_row + " after " + std::to_string(c.keys.size()) + " keys in category " +
                 std::to_string(c.category));
    // Each case needs a rig of its own, because the script runs out with the viewer still open.
    ViewerRig rig(file);
    rig.help.set_category(c.category);
    rig.run(c.keys);
    EXPECT_EQ(rig.row(0), padded(c.first_row));
    EXPECT_EQ(rig.row(1), padded(""));  // mark lines are not shown
    // The indicator is drawn in the border's colour, and where a category has no page to turn to,
    // plain border line must stand in its place.
    EXPECT_TRUE(shows(rig.screen(), 21, 60, c.indicator, kWindow));
  }
}

TEST(HelpViewer, ACrossReferenceLeadsToTheCategoryOfItsName) {
  // Nowhere is named by no topic, while Alpha and beta differ from their topics' names in case.
  // That gives one reference that fails and two that are found only if case is ignored.
  const std::string file = help_file({{1, "Start", "Read ^Alpha^, ^beta^ or ^Nowhere^.\n*P\npage two\n*E\n"},
                                      {2, "ALPHA", "alpha text\n*E\n"},
                                      {3, "Beta", "beta text, back to ^Start^\n*E\n"}});
  const std::string start = "Read Alpha, beta or Nowhere.";
  struct Case {
    std::initializer_list<keys::Key> keys;
    std::string row0, row1;
    int bar_col, bar_length;  // the bar on row 0; a length of 0 for none
    keys::Key after = 0;      // read once the viewer has closed
  };
  const keys::Key kEnter = keys::kEnter, kDown = keys::kDown, kEnd = keys::kEnd;
  // The bar positions follow from the text without its ^ marks: in the start line Alpha begins at
  // column 5, beta at 12 and Nowhere at 20, and in the beta text Start begins at 19. A page
  // without references has no bar, hence the length 0.
  const Case cases[] = {
      {{}, start, "", 5, 5},
      {{kEnter}, "alpha text", "", 0, 0},  // names are compared without their case
      {{kDown, kEnter}, "beta text, back to Start", "", 19, 5},
      {{kDown, kEnter, kEnter}, start, "", 5, 5},
      {{keys::kRight, keys::kRight, keys::kHome, kEnter}, "alpha text", "", 0, 0},
      {{kEnd}, start, "", 20, 7},
      {{keys::kUp}, start, "", 20, 7},  // the bar wraps
      {{key('n')}, start, "", 20, 7},   // a letter moves the bar without following
      {{key('B'), kEnter}, "beta text, back to Start", "", 19, 5},
      {{kEnd, kEnter}, start, "Help category not found:  Nowhere", 20, 7},
      {{kEnd, kEnter, key('x')}, start, "", 5, 5},       // back on the first page of the category
      {{keys::kPgDn}, "page two", "", 0, 0},             // one key leaves the menu and turns the page
      {{keys::kPgUp}, start, "", 5, 5},                  // no page before the first
      {{keys::kEsc, key('q')}, "", "", 0, 0, key('q')},  // one key closes the viewer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row0 + " / " + c.row1 + " after " + std::to_string(c.keys.size()) + " keys");
    ViewerRig rig(file);
    EXPECT_EQ(rig.run(c.keys), c.after);
    // With the viewer closed there is no text of it left to compare; the key that came back is the
    // whole check.
    if (c.after != 0) continue;
    EXPECT_EQ(rig.row(0), padded(c.row0));
    EXPECT_EQ(rig.row(1), padded(c.row1));
    // Looks at the full row and not just at the bar, so a bar left behind at its old place or
    // drawn too long fails as well.
    for (int col = 0; col < 62; ++col) {
      const bool under_bar = col >= c.bar_col && col < c.bar_col + c.bar_length;
      ASSERT_EQ(rig.screen().at(kTop, kLeft + col).attr == kBar, under_bar) << "column " << col;
    }
  }
}

TEST(HelpViewer, BackspaceAndAltLeftGoBackAlongTheCrossReferencesFollowed) {
  // Start and Middle each have a second page, so that going back can be told from merely turning a
  // page, and the page returned to can be told from the first.
  const std::string file =
      help_file({{1, "Start", "start, see ^Middle^\n*P\nstart page two, see ^Middle^\n*E\n"},
                 {2, "Middle", "middle, see ^Last^\n*P\nmiddle page two\n*E\n"},
                 {3, "Last", "last, no references\n*E\n"}});
  const keys::Key kBack = keys::kBackspace, kEnter = keys::kEnter, kDn = keys::kPgDn;
  struct Case {
    std::initializer_list<keys::Key> keys;
    std::string row0;
    bool hint;  // "Bksp=Back" on the bottom border
  };
  // Each reference followed adds a step to the way back and each Backspace takes one off. In the
  // last case the trail is Start, Middle, Last, back to Middle, Last again, Middle, Start. The
  // hint is on the border exactly while a step is left, so it is gone again on the page where the
  // trail began.
  const Case cases[] = {
      {{kBack}, "start, see Middle", false},  // nowhere to go back to: nothing happens
      {{kEnter}, "middle, see Last", true},
      {{kEnter, kBack}, "start, see Middle", false},
      {{kEnter, keys::kAltLeft}, "start, see Middle", false},
      {{kDn, kEnter, kBack}, "start page two, see Middle", false},  // back to the page it was followed from
      {{kEnter, kEnter}, "last, no references", true},
      {{kEnter, kEnter, kBack}, "middle, see Last", true},
      {{kEnter, kEnter, kBack, kBack}, "start, see Middle", false},
      {{kEnter, kEnter, kBack, kBack, kBack}, "start, see Middle", false},
      {{kEnter, kDn, kBack}, "start, see Middle", false},  // from any page of the category
      {{kEnter, kEnter, kBack, kEnter, kBack, kBack}, "start, see Middle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row0 + " after " + std::to_string(c.keys.size()) + " keys");
    ViewerRig rig(file);
    EXPECT_EQ(rig.run(c.keys), 0);
    EXPECT_EQ(rig.row(0), padded(c.row0));
    EXPECT_TRUE(shows(rig.screen(), 21, 10, c.hint ? "Bksp=Back" : std::string(9, '\xC4'), kWindow));
  }
}

TEST(HelpViewer, SaysWhyThereIsNothingToShowAndClosesAfterAKey) {
  // The first text is longer than an index record's name would need, which matters for the index
  // without an end: its bytes are then read as if they were records.
  const std::vector<Topic> topics = {{1, "One", "the first line of the first topic\n*E\n"},
                                     {2, "Two", "second\n*E\n"}};
  const std::string file = help_file(topics);
  struct Case {
    std::string what;
    std::string bytes;
    int category;
    std::vector<int> stack;
    std::string row0, row1;
  };
  const std::string press = "Press a key to continue.";
  const Case cases[] = {
      {"no category", file, 0, {}, "No help category defined.", press},
      {"the stack's topmost", file, 0, {1, 2, 0}, "second", ""},
      {"no such category", file, 7, {}, "Help category not found:  7", press},
      {"no index line", help_file(topics, "*X\n"), 1, {}, "Help category not found:  1", press},
      {"the index line in lower case", help_file(topics, "*index\n"), 2, {}, "second", ""},
      {"an empty file", "", 1, {}, "Help category not found:  1", press},
      {"an index without its end, category found", help_file(topics, "*I\n", false), 2, {}, "second", ""},
      // The texts are read as records until the file ends.
      {"an index without its end, category missing",
       help_file(topics, "*I\n", false),
       9,
       {},
       "Help category not found:  9",
       press},
      {"an index cut off in a record",
       "*I\n" + help_file::encode_record({1, "One", 3}).substr(0, 20),
       1,
       {},
       "Help category not found:  1",
       press},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerRig rig(c.bytes);
    rig.help.set_category(c.category);
    for (const int category : c.stack) EXPECT_TRUE(rig.help.push_category(category));
    const bool message = c.row1 == press;
    // A message goes away with any key, here x, so y is left for read_key. The viewer itself takes
    // both letters without closing, and the script runs out inside it.
    EXPECT_EQ(rig.run({key('x'), key('y')}), message ? key('y') : 0);
    ASSERT_FALSE(rig.seen.empty());
    // The message has gone by the time run returns, so the check uses the screen kept while the
    // first key was awaited.
    const ScreenImage& shown = rig.seen.front().screen;
    EXPECT_TRUE(shows(shown, kTop, kLeft, c.row0, kText));
    EXPECT_EQ(row_text(shown, kTop + 1, kLeft, static_cast<int>(c.row1.size())), c.row1);
  }
}

TEST(HelpViewer, AMissingFileIsNamed) {
  ViewerRig rig(help_file({{1, "One", "first\n*E\n"}}));
  // Defining help again on the same key replaces the rig's definition. There is no open action
  // this time, so seen stays empty and the check has to use the terminal's screen, where the
  // message still waits for a key.
  rig.help.define("ELSEWHERE.HLP", keys::kF1, {kWindow, kText, kReference, kBar}, nullptr);
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screen(), kTop, kLeft, "Help file not found:  ELSEWHERE.HLP", kText));
  EXPECT_TRUE(shows(rig.screen(), kTop + 1, kLeft, "Press a key to continue.", kText));
}

TEST(HelpViewer, BadTextShowsWhatItCan) {
  struct Case {
    std::string what;
    std::string bytes;
    std::string row0, row1;
  };
  // At 62 columns a row, 100 letters fill the first row and leave 38 for the second.
  const std::string long_line(100, 'A');
  // Damage costs only what it touches. A command that lacks its argument is dropped and the line
  // break after it still counts, so cd lands on the second row. A reference never closed is shown
  // as plain text, without its ^ and without a bar.
  const Case cases[] = {
      {"an offset beyond the end", "*I\n" + help_file::encode_record({1, "One", 100000}), "", ""},
      {"a line longer than the window", help_file({{1, "One", long_line + "\nnext\n"}}), std::string(62, 'A'),
       std::string(38, 'A')},
      {"a command cut off by the line's end",
       help_file({{1, "One",
                   "ab\x1b"
                   "A\ncd\x1b\n*E\n"}}),
       "ab", "cd"},
      {"a command cut off by the file's end",
       help_file({{1, "One",
                   "ab\x1b"
                   "D*"}}),
       "ab", ""},
      {"an escape at the file's end", help_file({{1, "One", "ab\x1b"}}), "ab", ""},
      {"a cross-reference without its closing ^", help_file({{1, "One", "see ^One\n*E\n"}}), "see One", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerRig rig(c.bytes);
    // That x is ignored, Esc closes and q comes back shows that the viewer still works normally
    // after the damaged text.
    EXPECT_EQ(rig.run({key('x'), keys::kEsc, key('q')}), key('q'));
    ASSERT_GE(rig.seen.size(), 1u);
    const ScreenImage& shown = rig.seen.front().screen;
    EXPECT_EQ(row_text(shown, kTop, kLeft, 62), padded(c.row0));
    EXPECT_TRUE(shows(shown, kTop, kLeft, c.row0, kText));
    EXPECT_EQ(row_text(shown, kTop + 1, kLeft, 62), padded(c.row1));
    for (int col = 0; col < 62; ++col) EXPECT_NE(shown.at(kTop, kLeft + col).attr, kBar) << "column " << col;
  }
}

TEST(HelpViewer, ControlCharactersAndCommandsActOnTheWindow) {
  // Two lines; the second goes back to row 0, column 1 and clears from there.
  const std::string kClearToEnd = "abc\nabc\x1bR" + std::string(1, '\0') +
                                  "\x1b"
                                  "C\x01\x1b"
                                  "ES\n";
  struct Case {
    std::string line;
    // Row and column count from the viewer's inside, not from the screen.
    int row, col;
    std::string shown;
    Attribute attr;
  };
  // Expected colours start from the text colour 1E hex. Setting background 5 keeps the E and gives
  // 5E; setting foreground 2 keeps the background and the intensity bit and gives 1A. A swap
  // exchanges 1 and 6 but leaves the intensity bit, giving 69. Two steps up from 1E make 20, and
  // one step down makes 1F.
  const Case cases[] = {
      {"a\x1bIb\n", 0, 1, "b", kText ^ 0x08},
      {"\x1b"
       "A\x4Fx\n",
       0, 0, "x", 0x4F},
      {"\x1b"
       "B\x50x\n",
       0, 0, "x", 0x5E},
      {"\x1b"
       "F\x02x\n",
       0, 0, "x", 0x1A},
      {"\x1bLx\n", 0, 0, "x", kText | kBlink},
      {"\x1bXx\n", 0, 0, "x", 0x69},  // colours swapped, intensity kept
      {"\x1b+\x1b+x\x1b-y\n", 0, 0, "x", 0x20},
      {"\x1b+\x1b+x\x1b-y\n", 0, 1, "y", 0x1F},
      {"\x1b"
       "C\x0Cx\n",
       0, 12, "x", kText},
      {"\x1bR\x03x\n", 3, 0, "x", kText},
      {"\x1b"
       "D*\x05.\n",
       0, 0, "*****.", kText},
      {"\x1bZab\n", 0, 0, "ab", kText},  // no such command: dropped with its letter
      {"a\tb\n", 0, 8, "b", kText},
      {"abc\rX\n", 0, 0, "Xbc", kText},
      {"ab\bX\n", 0, 0, "aX", kText},
      {"1^^2\n", 0, 0, "1^2", kText},
      // Clearing: to the end of the row, of the window, the whole window.
      {"abcdef\x1b"
       "C\x02\x1b"
       "EL\n",
       0, 0, "ab" + std::string(60, ' '), kText},
      {kClearToEnd, 0, 0, "a" + std::string(61, ' '), kText},
      {kClearToEnd, 1, 0, std::string(62, ' '), kText},
      {"abc\x1b"
       "EWz\n",
       0, 0, "z" + std::string(61, ' '), kText},
  };
  for (const Case& c : cases) {
    // The lines hold control characters, which PrintToString turns into readable escapes for the
    // failure message.
    SCOPED_TRACE(testing::PrintToString(c.line));
    ViewerRig rig(help_file({{1, "One", c.line + "*E\n"}}));
    rig.run();
    EXPECT_TRUE(shows(rig.screen(), kTop + c.row, kLeft + c.col, c.shown, c.attr));
  }
}

TEST(HelpViewer, TheBellSounds) {
  ViewerRig rig(help_file({{1, "One", "ring\a\n*E\n"}}));
  // The terminal counts bells for the whole session, so only the difference belongs to this text.
  const int before = rig.session.terminal.bells();
  rig.run();
  EXPECT_EQ(rig.session.terminal.bells(), before + 1);
  EXPECT_EQ(rig.row(0), padded("ring"));
}

TEST(HelpViewer, NoHotKeyActsInsideAndAllIsAsBeforeAfterwards) {
  ViewerRig rig(help_file({{1, "One", "first ^Two^\n*E\n"}, {2, "Two", "second\n*E\n"}}));
  MouseDriver& mouse = rig.session.platform.mouse;
  // The terminal must have a mouse before the driver is reset, since the test goes on only if the
  // reset succeeds.
  rig.session.terminal.set_has_mouse(true);
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  mouse.show_pointer();
  // Mouse mode and escape handling are set to the opposite of what the viewer uses, so that both
  // the change inside and the return afterwards can be seen.
  rig.keyboard.set_mouse_mode(kMouseMenusAnswer);
  rig.keyboard.set_escape_handling(false);
  rig.kit.hide_text_cursor();
  rig.help.set_category(1);
  int f10 = 0;
  rig.keyboard.set_hot_key(keys::kF10, [&] { ++f10; });

  // The viewer reads F1, F10 and Esc itself. The second F10 comes after it has closed and runs the
  // hot key, and q ends the read_key call.
  EXPECT_EQ(rig.run({keys::kF1, keys::kF10, keys::kEsc, keys::kF10, key('q')}), key('q'));
  EXPECT_EQ(rig.opened, 1);  // F1 inside the viewer opens nothing
  EXPECT_EQ(f10, 1);         // only the F10 after the viewer
  ASSERT_GE(rig.seen.size(), 3u);
  // The first three entries belong to the three keys read inside the viewer, so the state must
  // hold for each of them and not just on opening.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ViewerRig::Moment& inside = rig.seen[static_cast<std::size_t>(i)];
    EXPECT_EQ(inside.mouse_mode, kMouseStandsInForKeys);
    EXPECT_TRUE(inside.escape_handling);
    EXPECT_FALSE(inside.pointer_shown);
    EXPECT_FALSE(inside.cursor_shown);
    EXPECT_FALSE(inside.hot_key);
    EXPECT_EQ(row_text(inside.screen, kTop, kLeft, 9), "first Two");
  }
  EXPECT_EQ(rig.keyboard.mouse_mode(), kMouseMenusAnswer);
  EXPECT_FALSE(rig.keyboard.escape_handling());
  EXPECT_TRUE(mouse.pointer_shown());
  EXPECT_TRUE(rig.kit.text_cursor_visible());
  EXPECT_TRUE(rig.keyboard.has_hot_key(keys::kF10));
  EXPECT_EQ(rig.help.category(), 1);
  EXPECT_EQ(row_text(rig.kit.screen(), kTop, kLeft, 62), std::string(62, ' '));  // the window has gone
}

TEST(HelpViewer, TheMouseGivesCursorKeys) {
  ViewerRig rig(
      help_file({{1, "One", "^Two^ ^Three^\n*E\n"}, {2, "Two", "two\n*E\n"}, {3, "Three", "three\n*E\n"}}));
  MouseDriver& mouse = rig.session.platform.mouse;
  rig.session.terminal.set_has_mouse(true);
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  // The script is fed by hand instead of through run, because mouse events have to follow F1.
  // Moving five columns right takes the bar from Two to Three, and the click follows that
  // reference.
  rig.session.terminal.type_key(keys::kF1);
  rig.session.terminal.mouse_at(12, 40, 0);
  rig.session.terminal.mouse_at(12, 45, 0);  // rightwards: Right
  rig.session.terminal.click(12, 45);        // the left button: Enter
  EXPECT_THROW(rig.keyboard.read_key(), ScriptFinished);
  EXPECT_EQ(rig.row(0), padded("three"));
}

// The program on the main screen of a two-page book, with a ZELTIK.HLP.
struct ProgramRun {
  // Configuration, book and help file have to be on disk before the session runs, as the program
  // reads them from there.
  ProgramRun() {
    test::write_config(test::test_config());
    test::write_book(test::test_book(2), "ZELTIK.DAT");
    test::write_file("ZELTIK.HLP",
                     help_file({{1, "Main", "main screen help, see ^Two^\n*P\nsecond page\n*E\n"},
                                {2, "Two", "two\n*E\n"}}));
  }
  // What the screen shows when the keys have been read.
  const ScreenImage& run(std::initializer_list<keys::Key> keys) {
    // None of the scripts leaves the program, so each run ends because the keys are used up and
    // gives no value.
    for (const keys::Key k : keys) session.terminal.type_key(k);
    EXPECT_EQ(session.run(), std::nullopt);
    return session.terminal.screen();
  }
  test::Session session;
};

TEST(HelpOnTheMainScreen, F1ShowsCategoryOneInTheHelpColoursWithAShadow) {
  ProgramRun program;
  const ScreenImage& screen = program.run({keys::kF1});
  // The colour table of the test settings: entry e is 0x10 + e.
  const test::ColourKey key{{'W', 0x1B}, {'t', 0x1C}, {'r', 0x1F}, {'b', 0x70}};
  const auto line = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "─";
    return out;
  };
  std::vector<std::string> text = {"┌" + line(27) + "[ Help ]" + line(27) + "┐",
                                   "│" + padded("main screen help, see Two") + "│"};
  std::vector<std::string> colours = {std::string(64, 'W'),
                                      "W" + std::string(22, 't') + "bbb" + std::string(37, 'W') + "W"};
  for (int r = 2; r < 18; ++r) {
    text.push_back("│" + padded("") + "│");
    colours.push_back(std::string(64, 'W'));
  }
  // The closing hint belongs to the program's own help definition. The pieces add up to the inside
  // width: 14 + 34 + 8 + 4 + 2 = 62, which puts PgDn in the last four columns of the indicator.
  text.push_back("└" + line(14) + " Press <ESC> to close help screen " + line(8) + "PgDn" + line(2) + "┘");
  colours.push_back(std::string(64, 'W'));
  EXPECT_TRUE(test::shows_picture(screen, 3, 8, text, colours, key));
  // The shadow lies one row below and two columns to the right of the window: columns 72 and 73
  // beside it, and row 22 from column 10 below it.
  for (int r = 4; r <= 21; ++r) {
    EXPECT_EQ(screen.at(r, 72).attr, 0x07) << "row " << r;
    EXPECT_EQ(screen.at(r, 73).attr, 0x07) << "row " << r;
  }
  for (int c = 10; c <= 73; ++c) EXPECT_EQ(screen.at(22, c).attr, 0x07) << "column " << c;
}

TEST(HelpOnTheMainScreen, EscGivesTheMainScreenBackAsItWas) {
  // run returns a reference into the temporary program, so the image has to be copied within this
  // statement.
  const ScreenImage before = ProgramRun().run({});
  // The book has two pages as well, so a PgDn that slipped through to the main screen would show
  // up as a difference.
  EXPECT_EQ(ProgramRun().run({keys::kF1, keys::kPgDn, keys::kEsc}), before);
  // The main screen's keys act at once after help.
  const ScreenImage moved = ProgramRun().run({keys::kDown});
  // Makes sure Down changes the screen at all; without that the comparison below would prove
  // nothing.
  EXPECT_NE(moved, before);
  EXPECT_EQ(ProgramRun().run({keys::kF1, keys::kEsc, keys::kDown}), moved);
}

}  // namespace
}  // namespace zk
