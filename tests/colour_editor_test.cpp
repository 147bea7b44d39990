/*
 * Runs the colour editor and its test menu against a scripted terminal and checks the pictures,
 * the stored colours and the way the program ends. A test queues keys and clicks first, then calls
 * the editor, which works through the queue until Esc or the right button ends it or the program
 * exits. What is seen on the way comes from hot keys placed in the same queue, each adding a
 * record at the point where it is reached. The final state is read from the configuration's colour
 * table, whose entries are numbered from 1. The first two tests need no screen: they check the
 * arithmetic between a stored colour number and its working form of number plus Y or N flag.
 */
#include "editor/colour_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "editor/colour_entry.h"
#include "editor/colour_test_menu.h"
#include "model/screen_file.h"
#include "platform/kit/program_exit.h"
#include "platform/os/dos_files.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using test::test_colour;

// Goes into the same queue as the other keys, so its place there decides the moment of the
// picture. It has to stay different from the keys the tests send to the editor itself, such as F1
// and F10, and from F8, which the help test uses for its own hot key.
const keys::Key kSnapshot = keys::function_key(9);
// The cast keeps a character above 127 from turning negative where char is signed.
keys::Key key(char c) { return keys::key_for_char(static_cast<unsigned char>(c)); }

// A key for the fifteen entries, 'a' for entry 1 to 'o' for entry 15, as
// the given colours show them.
test::ColourKey entry_key(const std::map<int, Attribute>& changed = {}) {
  test::ColourKey key;
  for (int entry = 1; entry <= kColourCount; ++entry) {
    const auto found = changed.find(entry);
    // Entry 1 gives 'a' + 0 and entry 15 gives 'a' + 14, which is 'o'. Capitals and punctuation
    // stay free for the colours a test adds itself. An entry named in the map takes the attribute
    // expected on the screen, which may differ from the number stored for it.
    key[static_cast<char>('a' + entry - 1)] = found != changed.end() ? found->second : test_colour(entry);
  }
  return key;
}

// A place on the screen, counted from 0, and the buttons pressed there. The buttons are bits: 1 is
// left, 2 is right and 3 is both together.
struct Click {
  int row, col;
  std::uint8_t buttons = 1;
};

// The settings' state as the colour editor finds it, with the shipped
// SCRN1.OVL in the working directory. The snapshot key takes a picture of
// the screen wherever the editor reads a key.
struct EditorRun : test::DirectRun {
  // Prepares the state and the files but does not start the editor, so a test can still change
  // colours or files before it calls run_colour_editor.
  explicit EditorRun(bool mouse = false) {
    z.hooks.screen_state = kSettingsScreen;
    z.keyboard.set_escape_handling(false);
    if (mouse) {
      // The terminal and the mouse driver are set separately, and both must have a mouse before
      // the driver is reset and the pointer shown. A run without a mouse skips the whole block,
      // which is how the tests get the screen without buttons.
      session.terminal.set_has_mouse(true);
      session.platform.mouse.set_available(true);
      session.platform.mouse.reset();
      show_mouse_pointer(z);
    }
    // Each run puts a whole screen file in place, so a test that wants a missing or damaged one
    // must remove or replace it after the constructor.
    test::write_file(kScreenFileName,
                     test::read_file(std::string(ZELTIK_SHIPPED_DIR) + "/" + kScreenFileName));
    // The callback holds this object's address, so a run must stay where it was built: a copy or a
    // moved object would leave the hot key adding to the old object's pictures.
    session.platform.keyboard.set_hot_key(kSnapshot, [this] { seen.push_back(z.kit.screen()); });
  }
  // Queues the keys behind whatever is already waiting. Nothing reads them until the editor or the
  // test menu runs, so a queue must end with something that closes what it opened.
  void type(const std::vector<keys::Key>& keys) {
    for (const keys::Key k : keys) session.terminal.type_key(k);
  }
  void click(const Click& c) { session.terminal.click(c.row, c.col, c.buttons); }
  // The pictures in the order in which the snapshot keys were reached; a test checks the count
  // before it uses an index.
  std::vector<ScreenImage> seen;
};

// Splitting subtracts 128 once and does not cut the number down to a byte: 999 gives 871 with Y,
// and 300 gives 172 with Y although 172 is itself above 127. The border lies between 127, which
// stays as it is with N, and 128, which becomes 0 with Y.
TEST(ColourEntry, AnEntryOf128OrMoreOpensWithItsFlagSetAndLess128) {
  const std::pair<std::uint16_t, WorkingColour> cases[] = {
      {0x1E, {0x1E, 'N'}}, {0x9E, {0x1E, 'Y'}}, {127, {127, 'N'}}, {128, {0, 'Y'}},
      {255, {127, 'Y'}},   {999, {871, 'Y'}},   {300, {172, 'Y'}},
  };
  for (const auto& [stored, working] : cases) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(split_colour_entry(stored), working);
  }
}

// Joining sets bit 7 and does not add 128. 871 is 0x367, so Y makes it 0x3E7, or 999; 200 is 0xC8
// with bit 7 already set, so Y leaves it at 200. The sample is the low byte of the result. The
// label instead flips bit 7 of the working number under Y, so 200 turns from 0xC8 to 0x48 and
// stops blinking. A flag of ' ' acts like N.
TEST(ColourEntry, TheFlagSetsBit7AndOnlyTheLowByteActs) {
  struct Case {
    WorkingColour working;
    std::uint16_t stored;
    Attribute sample, label;  // the label shows bit 7 inverted when the flag is Y
  };
  const Case cases[] = {
      {{0x1E, 'N'}, 0x1E, 0x1E, 0x1E}, {{0x1E, 'Y'}, 0x9E, 0x9E, 0x9E}, {{0, 'Y'}, 128, 0x80, 0x80},
      {{200, 'N'}, 200, 0xC8, 0xC8},   {{200, 'Y'}, 200, 0xC8, 0x48},   {{871, 'N'}, 871, 0x67, 0x67},
      {{871, 'Y'}, 999, 0xE7, 0xE7},   {{999, 'N'}, 999, 0xE7, 0xE7},   {{999, 'Y'}, 999, 0xE7, 0x67},
      {{300, ' '}, 300, 0x2C, 0x2C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.working.attribute) + " " + c.working.blink);
    EXPECT_EQ(join_colour_entry(c.working), c.stored);
    EXPECT_EQ(sample_attribute(c.working), c.sample);
    EXPECT_EQ(label_attribute(c.working), c.label);
  }
}

TEST(ColourEditorScreen, TheWholeScreenWithAMouse) {
  EditorRun run(true);
  // 0x92 is 18 with bit 7 set, so the row must show 18 and Y. The other entries hold 16 plus their
  // number, from 17 to 31, and show N.
  run.z.config.colours[2] = 0x92;  // blinking: the flag says Y, the label blinks
  run.type({kSnapshot, keys::kEsc});
  run_colour_editor(run.z);
  ASSERT_EQ(run.seen.size(), 1u);

  // In the picture of colours below, a space marks a cell whose colour is not checked. The map
  // must name the attribute of entry 2 as well, since its label no longer has the usual test
  // colour.
  test::ColourKey key = entry_key({{2, 0x92}});
  key['.'] = 0x07;
  key['M'] = 0xF0;
  key['W'] = 0x0F;
  // The chart's colours are the next test's; here they may be anything.
  EXPECT_TRUE(test::shows_picture(
      run.seen[0], 0, 0,
      {
          "                              Modify Screen Colors                              ",
          "                                                                                ",
          "                                COLOR BLINK  ╓──0───1───2───3───4───5───6───7──╖",
          "   MENU BORDER                    17<==>N    ║   0  16  32  48  64  80  96 112 ║",
          "   MENU MAIN NAME                 18    Y    ║   1  17  33  49  65  81  97 113 ║",
          "   MENU PAGE NAME                 19    N    ║   2  18  34  50  66  82  98 114 ║",
          "   UNSELECTED MENU CHOICE TEXT    20    N    ║   3  19  35  51  67  83  99 115 ║",
          "   SELECTED MENU CHOICE TEXT      21    N    ║   4  20  36  52  68  84 100 116 ║",
          "   SELECTED CHOICE DESCRIPTION    22    N    ║   5  21  37  53  69  85 101 117 ║",
          "   DATE AND TIME                  23    N    ║   6  22  38  54  70  86 102 118 ║",
          "   POINTER  -►                    24    N    ║   7  23  39  55  71  87 103 119 ║",
          "   PAGE SELECTION                 25    N    ║   8  24  40  56  72  88 104 120 ║",
          "   CHOICE PROMPT                  26    N    ║   9  25  41  57  73  89 105 121 ║",
          "   HELP WINDOW BORDER             27    N    ║  10  26  42  58  74  90 106 122 ║",
          "   HELP WINDOW NORMAL TEXT        28    N    ║  11  27  43  59  75  91 107 123 ║",
          "   INPUT WINDOW BORDER            29    N    ║  12  28  44  60  76  92 108 124 ║",
          "   INPUT WINDOW NORMAL TEXT       30    N    ║  13  29  45  61  77  93 109 125 ║",
          "   INPUT WINDOW ENHANCED TEXT     31    N    ║  14  30  46  62  78  94 110 126 ║",
          "                                             ║  15  31  47  63  79  95 111 127 ║",
          "                                             ╟────────────╥──────────╥─────────╢",
          "                                             ║Blink On/Off║          ║Test Menu║",
          "                                             ╙────────────╜          ╙─────────╜",
          "       Select item to change with cursor keys, Press <Enter> to edit item       ",
          "       Press <ESC> when done editing, F10 for Test Menu, F1 for more help       ",
          "  or, press <L-Button> to select item and colors and <R-Button> to end Editing  ",
      },
      {
          "................................................................................",
          "................................................................................",
          ".............................................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
          "..aaaaaaaaaaaaaaaaaaaaaaaaaaaaa.....MMMM.....WW                               WW",
          "..bbbbbbbbbbbbbbbbbbbbbbbbbbbbb..............WW                               WW",
          "..ccccccccccccccccccccccccccccc..............WW                               WW",
          "..ddddddddddddddddddddddddddddd..............WW                               WW",
          "..eeeeeeeeeeeeeeeeeeeeeeeeeeeee..............WW                               WW",
          "..fffffffffffffffffffffffffffff..............WW                               WW",
          "..ggggggggggggggggggggggggggggg..............WW                               WW",
          "..hhhhhhhhhhhhhhhhhhhhhhhhhhhhh..............WW                               WW",
          "..iiiiiiiiiiiiiiiiiiiiiiiiiiiii..............WW                               WW",
          "..jjjjjjjjjjjjjjjjjjjjjjjjjjjjj..............WW                               WW",
          "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkk..............WW                               WW",
          "..lllllllllllllllllllllllllllll..............WW                               WW",
          "..mmmmmmmmmmmmmmmmmmmmmmmmmmmmm..............WW                               WW",
          "..nnnnnnnnnnnnnnnnnnnnnnnnnnnnn..............WW                               WW",
          "..ooooooooooooooooooooooooooooo..............WW                               WW",
          ".............................................WW                               WW",
          ".............................................WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
          ".............................................WWWWWWWWWWWWWW..........WWWWWWWWWWW",
          ".............................................WWWWWWWWWWWWWW..........WWWWWWWWWWW",
          "................................................................................",
          "................................................................................",
          "................................................................................",
      },
      key));
}

// The button's right side stands in column 58, just under the chart's last row. The test makes
// sure that drawing it starts at row 19 and does not spill into row 18, where the chart must still
// be as stored.
TEST(ColourEditorScreen, TheBlinkButtonsRightSideLeavesTheChartAlone) {
  EditorRun run(true);
  run.type({kSnapshot, keys::kEsc});
  run_colour_editor(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  const ScreenImage& s = run.seen[0];
  // The chart's cell above the side, as the screen file has it: the
  // stored rectangle starts at row 2, column 45 and is 35 columns wide.
  const std::string file = test::read_file(kScreenFileName);
  // The cells follow 4 leading bytes, row by row, with two bytes each: the character, then its
  // attribute. Row 18, column 58 is cell 16 * 35 + 13 = 573, so its character is at byte 4 + 1146
  // = 1150 and its attribute at 1151.
  const std::size_t cell = 4 + 2 * ((18 - 2) * 35 + (58 - 45));
  EXPECT_EQ(s.at(18, 58).ch, static_cast<unsigned char>(file[cell]));
  EXPECT_EQ(s.at(18, 58).attr, static_cast<unsigned char>(file[cell + 1]));
  // The side itself: rows 19 to 21, joined to the lines above and below.
  EXPECT_TRUE(shows(s, 19, 58, "\xD2", 0x0F));
  EXPECT_TRUE(shows(s, 20, 58, "\xBA", 0x0F));
  EXPECT_TRUE(shows(s, 21, 58, "\xBD", 0x0F));
}

// Without a mouse the frame closes at row 19 with an unbroken line, where the screen with a mouse
// has the tops of two buttons. Rows 20 and 21 and the hint in row 24 must be blank in the normal
// colour 0x07, so leftovers of either would fail the test.
TEST(ColourEditorScreen, WithoutAMouseNoButtonsAndNoMouseHint) {
  EditorRun run;
  run.type({kSnapshot, keys::kEsc});
  run_colour_editor(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  const std::string blank(80, ' ');
  EXPECT_TRUE(test::shows_picture(
      run.seen[0], 19, 0, {std::string(45, ' ') + "╙─────────────────────────────────╜", blank, blank},
      {std::string(45, '.') + std::string(35, 'W'), std::string(80, '.'), std::string(80, '.')},
      {{'.', 0x07}, {'W', 0x0F}}));
  EXPECT_TRUE(shows(run.seen[0], 24, 0, blank, 0x07));
}

// Every cell of the chart, clicked, gives the current entry the colour and
// the number the chart shows there.
TEST(ColourEditorMouse, EachChartCellGivesTheColourItShows) {
  EditorRun run(true);
  std::vector<Click> cells;
  // Sixteen rows of eight blocks, each three columns wide with a gap column after it. Skipping
  // columns 50, 54 and so on to 74 leaves 24 columns, so 384 cells are clicked in one run.
  for (int row = 3; row <= 18; ++row) {
    for (int col = 47; col <= 77; ++col) {
      if ((col - 47) % 4 == 3) continue;  // between the blocks
      cells.push_back({row, col});
      run.click(cells.back());
      // One picture after each click keeps the two lists in step: picture i shows the result of
      // cell i.
      run.type({kSnapshot});
    }
  }
  // The right button ends the editing; without it the editor would run out of input.
  run.click({0, 0, 2});
  run_colour_editor(run.z);
  ASSERT_EQ(run.seen.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int row = cells[i].row, col = cells[i].col;
    SCOPED_TRACE("row " + std::to_string(row) + " col " + std::to_string(col));
    const ScreenImage& s = run.seen[i];
    // The first column of the clicked number. For column 52 the remainder is 1, so the three
    // digits start at column 51.
    const int block = col - (col - 47) % 4;
    // Row 3 is entry 1, which no click here moves away from. Its flag is N, so the label takes the
    // clicked attribute unchanged, and the number in columns 33 to 35 must read the same as the
    // block.
    EXPECT_EQ(s.at(3, 2).attr, s.at(row, col).attr);
    EXPECT_EQ(row_text(s, 3, 33, 3), row_text(s, row, block, 3));
  }
}

// A chart cell stands for (row - 3) + 16 * block, where block is (column - 47) / 4 rounded down.
// Row 10, column 52 gives 7 + 16 = 23, and row 6, column 63 gives 3 + 64 = 67, or 0xC3 once the
// flag is set. An entry's row is its number plus 2, so row 7 chooses entry 5. When several clicks
// hit the chart for one entry, the last one counts.
TEST(ColourEditorMouse, ClicksChooseTheEntryItsColourAndItsFlag) {
  struct Case {
    const char* what;
    std::vector<Click> clicks;             // each a press and a release; then the right button
    std::map<int, std::uint16_t> changed;  // entries afterwards unlike test_config
  };
  const Case cases[] = {
      {"a block of the chart", {{10, 52}}, {{1, 23}}},
      {"the chart's first and last cells", {{18, 77}, {3, 47}}, {{1, 0}}},
      {"the columns between the blocks do nothing", {{3, 50}, {10, 62}, {18, 74}}, {}},
      {"beside, above and below the chart nothing happens", {{3, 46}, {3, 78}, {2, 48}, {19, 48}}, {}},
      {"a click on an entry's row makes it current", {{7, 10}, {5, 55}}, {{5, 34}}},
      {"column 40 is on the row, column 41 is not", {{17, 40}, {4, 41}, {3, 75}}, {{15, 112}}},
      {"the blink button sets the flag", {{20, 47}}, {{1, 0x91}}},
      {"and clears it again", {{20, 47}, {20, 58}}, {}},
      {"beside the button's text it does nothing", {{20, 46}, {20, 59}, {19, 50}}, {}},
      {"the chart keeps the flag", {{20, 50}, {6, 63}}, {{1, 0xC3}}},
      {"both buttons together do nothing", {{6, 63, 3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run(true);
    for (const Click& click : c.clicks) run.click(click);
    // Ends the editing, so this click must be the last thing queued. The empty script checked
    // afterwards shows that the editor did not stop before it.
    run.click({12, 30, 2});
    run_colour_editor(run.z);
    EXPECT_TRUE(run.session.terminal.script_empty());
    for (int entry = 1; entry <= kColourCount; ++entry) {
      const auto found = c.changed.find(entry);
      EXPECT_EQ(run.z.config.colours[static_cast<std::size_t>(entry)],
                found != c.changed.end() ? found->second : test_colour(entry))
          << "entry " << entry;
    }
  }
}

// The key closes the test menu and the next click already counts: row 3, column 51 is colour 16
// for entry 1. This differs from the help viewer, after which a first key is ignored when there is
// a mouse.
TEST(ColourEditorMouse, TheTestButtonShowsTheTestMenuAndTheEditorGoesOn) {
  EditorRun run(true);
  run.click({20, 74});
  run.type({key('x')});  // any key closes the test menu
  run.click({3, 51});
  run.click({9, 9, 2});
  run_colour_editor(run.z);
  EXPECT_TRUE(run.seen.empty());
  EXPECT_EQ(run.z.config.colours[1], 16);
  EXPECT_TRUE(run.session.terminal.script_empty());
}

// Enter opens the number, a second Enter goes on to the flag and a third returns to the list. The
// first digit replaces the old number, so '7' over 17 gives 7 and not 177. Up, '5' and 'y'
// therefore give entry 15 the value 5 + 128 = 133. In the test menu case Down and Esc are
// swallowed by the menu: the marker stays on entry 1 and the editor stays open.
TEST(ColourEditorKeys, KeysMoveTheMarkerAndEditTheEntries) {
  const keys::Key enter = keys::kEnter, esc = keys::kEsc;
  struct Case {
    const char* what;
    std::vector<keys::Key> keys;
    std::map<int, std::uint16_t> changed;  // entries afterwards unlike test_config
  };
  const Case cases[] = {
      {"Esc at once keeps every entry", {esc}, {}},
      {"Up from entry 1 goes to entry 15",
       {keys::kUp, enter, key('5'), enter, key('y'), enter, esc},
       {{15, 133}}},
      {"Down from entry 15 comes back to entry 1",
       {keys::kUp, keys::kDown, enter, key('7'), enter, enter, esc},
       {{1, 7}}},
      {"Right and Left move as Down and Up; the flag stays set",
       {keys::kRight, keys::kRight, keys::kLeft, enter, key('9'), enter, enter, esc},
       {{2, 0x89}}},
      {"a number of 128 or more stays as typed",
       {enter, key('2'), key('0'), key('0'), enter, enter, esc},
       {{1, 200}}},
      {"999 with the flag set",
       {enter, key('9'), key('9'), key('9'), enter, key('y'), enter, esc},
       {{1, 999}}},
      {"an empty number is 0", {enter, keys::ctrl_key('u'), enter, enter, esc}, {{1, 0}}},
      {"the flag cleared", {keys::kDown, enter, enter, key('n'), enter, esc}, {{2, 0x12}}},
      {"the key that closes the test menu does nothing else",
       {keys::kF10, keys::kDown, keys::kF10, esc, keys::kF10, key('q'), enter, key('4'), enter, enter, esc},
       {{1, 4}}},
      {"other keys are ignored",
       {key('q'), keys::kPgDn, keys::kHome, enter, key('6'), enter, enter, esc},
       {{1, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    // Entry 2 starts with its flag set, which the cases need for keeping the flag (9 becomes 0x89)
    // and for clearing it (0x92 becomes 0x12). In the other cases it must come back as 0x92 after
    // being split and joined.
    run.z.config.colours[2] = 0x92;
    run.type(c.keys);
    run_colour_editor(run.z);
    EXPECT_TRUE(run.session.terminal.script_empty());
    for (int entry = 1; entry <= kColourCount; ++entry) {
      const auto found = c.changed.find(entry);
      const std::uint16_t before = entry == 2 ? 0x92 : test_colour(entry);
      EXPECT_EQ(run.z.config.colours[static_cast<std::size_t>(entry)],
                found != c.changed.end() ? found->second : before)
          << "entry " << entry;
    }
  }
}

// The number stands in columns 33 to 35, the marker in 36 to 39 and the flag in 40. While the
// number is edited the marker loses its right tip and column 36 is blank; in the flag it loses its
// left tip and column 39 is blank. The field being edited is shown in 0x70.
TEST(ColourEditorKeys, TheMarkerPointsAtTheFieldBeingEdited) {
  EditorRun run;
  run.type({kSnapshot, keys::kEnter, kSnapshot, key('2'), key('0'), key('0'), keys::kEnter, kSnapshot,
            key('y'), keys::kEnter, kSnapshot, keys::kEsc});
  run_colour_editor(run.z);
  ASSERT_EQ(run.seen.size(), 4u);
  // Entry 1's row at rest, in the number field (moved left while edited),
  // in the flag, and after: 200 with the flag set shows its label without
  // blinking.
  const std::string label = " MENU BORDER                 ";
  const std::string plain_label(label.size(), 'a');
  // The third row still has the label in 0x11 although 200 has been entered: the label changes
  // only after the flag is finished too. Then 200 is 0xC8, and Y flips bit 7 to give 0x48.
  const std::pair<std::string, std::string> rows[] = {
      {label + "   17<==>N", plain_label + ".....MMMM."},
      {label + "  17  <==N", plain_label + "..eee.MMM."},
      {label + "  200==> N", plain_label + ".....MMM.e"},
      {label + "  200<==>Y", std::string(label.size(), 'u') + ".....MMMM."},
  };
  const test::ColourKey colours = {{'a', 0x11}, {'u', 0x48}, {'.', 0x07}, {'M', 0xF0}, {'e', 0x70}};
  for (std::size_t i = 0; i < run.seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(test::shows_picture(run.seen[i], 3, 2, {rows[i].first}, {rows[i].second}, colours));
  }
}

// F1 opens the help viewer, which here finds no help file and closes on
// the next key.
TEST(ColourEditorHelp, WithAMouseTheFirstKeyAfterHelpIsIgnored) {
  // Both rounds end on entry 3, in row 5, by different ways. With a mouse the movement goes to
  // entry 2, one Down is lost and the other moves on; without one the two Downs start from entry
  // 1.
  for (const bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "with a mouse" : "without a mouse");
    EditorRun run(mouse);
    const MouseDriver& driver = run.session.platform.mouse;
    struct Seen {
      int category, row, col;
      bool pointer_shown;
    };
    std::vector<Seen> seen;
    const keys::Key look = keys::function_key(8);
    // Records the help category and the pointer while the editor waits for a key. The callback
    // refers to variables of this round of the loop, so it may fire only while run_colour_editor
    // is running below.
    run.session.platform.keyboard.set_hot_key(look, [&] {
      seen.push_back({run.z.platform.help.category(), driver.row(), driver.col(), driver.pointer_shown()});
    });
    run.session.terminal.mouse_at(9, 60, 0);
    run.type({look, keys::kF1});
    // A movement of the mouse stands in for a key and closes help.
    if (mouse) {
      run.session.terminal.mouse_at(12, 20, 0);
    } else {
      run.type({keys::kEsc});
    }
    // The hot key pressed right after help does not use up the ignored key: with a mouse it is
    // still the first Down that is lost.
    run.type({look, keys::kDown, keys::kDown, kSnapshot, keys::kEsc});
    run_colour_editor(run.z);
    EXPECT_TRUE(run.session.terminal.script_empty());
    ASSERT_EQ(run.seen.size(), 1u);
    // With a mouse, the first movement stood for Right (entry 2) and the
    // first Down after help was ignored; without one both Downs count.
    EXPECT_TRUE(shows(run.seen[0], 5, 36, "<==>", 0xF0));
    // Before and after help: category 16, and the pointer where it was.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
      EXPECT_EQ(s.category, 16);
      EXPECT_EQ(s.pointer_shown, mouse);
    }
    // With a mouse the pointer was moved to row 12, column 20 to close help, so equal places mean
    // that its earlier position was put back.
    EXPECT_EQ(std::pair(seen[1].row, seen[1].col), std::pair(seen[0].row, seen[0].col));
  }
}

// Calls the test menu directly with working colours, without the editor around it. The window
// takes 35 columns from column 45, and the fifteen letters each appear in it, so each entry's
// colour is checked at least once.
TEST(ColourTestMenu, EveryElementInItsEntrysColour) {
  EditorRun run;
  WorkingColours colours = split_colour_table(run.z.config);
  // The two changes reach a blinking sample in different ways: 200 has bit 7 in the number itself
  // and shows as 0xC8, while entry 5 has 21, or 0x15, and the flag makes it 0x95.
  colours[4] = {200, 'N'};  // 128 or more as typed: the sample blinks
  colours[5].blink = 'Y';
  const ScreenImage before = run.z.kit.screen();
  // Queued before the call because the menu waits for a key and returns only after one.
  run.type({key('q')});
  show_colour_test_menu(run.z, colours);

  test::ColourKey colour_key = entry_key({{4, 0xC8}, {5, 0x95}});
  colour_key['.'] = 0x07;
  colour_key['!'] = 0x87;
  // clang-format off
  EXPECT_TRUE(test::shows_picture(run.session.terminal.screen(), 1, 45,
      {
          "╒═══════════ TEST MENU ═══════════╕",
          "│╔═══════════════════════════════╗│",
          "│║        MENU MAIN NAME         ║│",
          "│╠═══════════════════════════════╣│",
          "│║           PAGE NAME   PAGE #  ║│",
          "│║╔═══════════════╗              ║│",
          "│║║   HELP TEXT   ║              ║│",
          "│║╚═══════════════╝ 6 SELECTION  ║│",
          "│║-► 2 SELECTION    7 SELECTION  ║│",
          "│║   3 SELECTION    8 SELECTION  ║│",
          "│║   4 SELECTION    9 SELECTION  ║│",
          "│║   5 SELECTION    0 SELECTION  ║│",
          "│║     ╔═════ INPUT ═════╗       ║│",
          "│║     ║  TEXT    HIGH   ║       ║│",
          "│║     ╚═════════════════╝       ║│",
          "│║      CHOICE DESCRIPTION       ║│",
          "│╠═══════════════════════════════╣│",
          "│║ DATE      PROMPT     F1=HELP  ║│",
          "│╚═══════════════════════════════╝│",
          "│                                 │",
          "╘════════ Press Any Key!! ════════╛",
      },
      {
          "...................................",
          ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
          ".abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbda.",
          ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
          ".addddddddddcccccccccccdiiiiiiiida.",
          ".akkkkkkkkkkkkkkkkkdddddddddddddda.",
          ".akkklllllllllllkkkdddddddddddddda.",
          ".akkkkkkkkkkkkkkkkkdddddddddddddda.",
          ".ahheeeeeeeeeeeeedddddddddddddddda.",
          ".addddddddddddddddddddddddddddddda.",
          ".addddddddddddddddddddddddddddddda.",
          ".addddddddddddddddddddddddddddddda.",
          ".adddddmmmmmmmmmmmmmmmmmmmddddddda.",
          ".adddddmnnnnnnnnnoooooonnmddddddda.",
          ".adddddmmmmmmmmmmmmmmmmmmmddddddda.",
          ".affffffffffffffffffffffffffffffda.",
          ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
          ".aggggggddddjjjjjjjjdddlllllllllda.",
          ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.",
          ".ddddddddddddddddddddddddddddddddd.",
          ".........!!!!!!!!!!!!!!!!!.........",
      },
      colour_key));
  // clang-format on
  // The key is used up and the screen beneath comes back.
  EXPECT_TRUE(run.session.terminal.script_empty());
  // Two screens are compared in this test: the terminal's still holds the menu as it was last
  // shown, while the kit's already has the former contents back.
  EXPECT_TRUE(run.z.kit.screen() == before);
}

// A missing file, one with too few bytes and one with an impossible rectangle must end alike, with
// the same message and status, although the message speaks of a missing file.
TEST(ColourEditorExit, WithoutAWholeScreenFileTheProgramEndsWithStatus2) {
  const std::string message = "Error,  File SCRN1.OVL is missing!!  Program Aborted";
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file
  };
  const Case cases[] = {
      {"no file", std::nullopt},
      {"a file that ends early", std::string("\x03\x2F\x12\x4D", 4) + "AB"},
      {"a rectangle off the screen", std::string("\x03\x2F\x19\x4D", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run(true);
    // The constructor has just written a good copy, so it is removed first; the case without bytes
    // then leaves no file at all.
    dos::delete_file(kScreenFileName);
    if (c.bytes) test::write_file(kScreenFileName, *c.bytes);
    run.type({keys::kEsc});
    // Stays -1 if the editor returns normally, as the queued Esc would make it do had the file
    // been accepted, and the check for 2 then fails.
    int code = -1;
    // The program's end arrives here as an exception, so the test can go on to look at the
    // terminal, the console and the screen.
    try {
      run_colour_editor(run.z);
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(run.session.terminal.restored());
    // The message must be on the console as well as on the editor's screen, since the terminal has
    // been restored by then.
    EXPECT_EQ(run.session.terminal.console(), "\n" + message + "\n");
    // Written on the editor's screen at the cursor, row 3 column 0, after
    // a line feed; nothing is saved.
    EXPECT_TRUE(shows(run.z.kit.screen(), 4, 0, message, 0x07));
    EXPECT_FALSE(dos::can_open_for_reading(kRunConfigFile));
  }
}

}  // namespace
}  // namespace zk
