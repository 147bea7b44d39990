/*
 * Runs the format, disk copy, check disk and copy file dialogs on scripted keys and checks the
 * command lines they issue, the values they remember and the screens they draw. Most tests walk a
 * table: a case builds a new run, sets the remembered values in z.utilities, and open() queues the
 * keys and calls the dialog. The keys have to be queued first, because the dialog runs to its end
 * inside that call. F10 is the probe: its hot key handler fires while a dialog waits, and either
 * records the screen or looks at the keyboard or mouse state.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/terminal/bios_keys.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"
#include "utilities/check_disk_dialog.h"
#include "utilities/copy_file_dialog.h"
#include "utilities/disk_copy_dialog.h"
#include "utilities/drive_choice.h"
#include "utilities/format_dialog.h"

namespace zk {
namespace {

using test::shows;
using namespace test::colours;

// The input window's colours of the test settings, and the backdrop.
const test::ColourKey kColours{{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}, {'.', 0x00}};

// Text typed as its characters, or one key.
using Stroke = std::variant<std::string, keys::Key>;

// Gives a digit as a key, so that a case can show it as a single choice in a menu and not as text
// typed into a field.
keys::Key digit(char d) { return keys::key_for_char(d); }

using DriveTypes = std::array<std::optional<int>, 4>;

// A machine with floppy drives of the given types, and the program's state
// on it. F10 records the screen wherever a dialog waits.
struct DiskDialogRun : test::DirectRun {
  // The drive answers are set before a dialog can ask for them. With the default types all four
  // entries are empty, which sizes_for_drive_type treats as a drive that takes all sizes. The F10
  // handler keeps this object's address, so a run has to stay where it was built: a copy would go
  // on recording into the first one.
  explicit DiskDialogRun(int floppies = 2, DriveTypes types = {}) {
    session.probes.answers.floppy_drives = floppies;
    session.probes.answers.floppy_drive_types = types;
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen.push_back(z.kit.screen()); });
  }
  // Queues the strokes in the order given; the dialog called afterwards reads them.
  void type(const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
      if (const auto* text = std::get_if<std::string>(&stroke)) {
        session.terminal.type_text(*text);
      } else {
        // Stroke has just two alternatives, so when get_if finds no text the key is there and
        // std::get cannot throw.
        session.terminal.type_key(std::get<keys::Key>(stroke));
      }
    }
  }
  // Runs a dialog on the keys; every key is to be read.
  void open(void (*dialog)(Zeltik&), const std::vector<Stroke>& strokes) {
    type(strokes);
    dialog(z);
    // A key left over means that the dialog ended sooner than the case expects. It would also
    // stand ahead of the keys of the next open() in the tests that open two dialogs on one run.
    EXPECT_TRUE(session.terminal.script_empty());
  }
  // To be called before open(), so that the dialog starts with the mouse present. Only the test of
  // the pointer's range needs it.
  void with_mouse() {
    session.terminal.set_has_mouse(true);
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
  }
  // The lines gather over the life of the run: a test that opens two dialogs finds the lines of
  // both here, in one list.
  const std::vector<std::string>& lines() const { return session.commands.lines; }

  // One image for each F10 handled, in order. Tests check the size before they index it, since a
  // missed F10 would leave it short.
  std::vector<ScreenImage> seen;
};

struct DialogCase {
  const char* what;
  void (*dialog)(Zeltik&);
};

// The screen is taken before the dialog opens and compared after Esc. The Down hot key is looked
// at twice, while the dialog waits and after it ends, because the dialog has to switch it off for
// its own use and then put it back.
TEST(DiskDialogs, TheMainScreenAndItsHotKeysComeBack) {
  const DialogCase cases[] = {{"format", format_dialog},
                              {"disk copy", disk_copy_dialog},
                              {"check disk", check_disk_dialog},
                              {"copy file", copy_file_dialog}};
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run;
    const ScreenImage before = run.draw_main_screen();
    // Without this the check for a missing Down hot key inside the dialog would pass for no
    // reason, as there would have been none to switch off.
    define_navigation_hot_keys(run.z);
    Keyboard& keyboard = run.session.platform.keyboard;
    // Starts empty, so an F10 that never fires fails the comparison with false below instead of
    // passing as "no hot key".
    std::optional<bool> hot_keys_while_open;
    // Takes the place of the recording handler that the run's constructor set on F10; seen stays
    // empty in this test.
    keyboard.set_hot_key(keys::kF10, [&] { hot_keys_while_open = keyboard.has_hot_key(keys::kDown); });
    run.open(c.dialog, {keys::kF10, keys::kEsc});
    EXPECT_EQ(hot_keys_while_open, false);
    EXPECT_TRUE(keyboard.has_hot_key(keys::kDown));
    EXPECT_FALSE(run.z.kit.text_cursor_visible());
    EXPECT_TRUE(run.lines().empty());
    // Going row by row lets a failure name the row that was not restored.
    for (int row = 0; row < kScreenRows; ++row) {
      EXPECT_EQ(test::row_text(run.z.kit.screen(), row), test::row_text(before, row)) << row;
    }
  }
}

// The flags in selectable stand in the order of DisketteSize, which is also the order of the size
// menu: 360k, 1.2M, 720k, 1.44M.
struct TypeCase {
  std::optional<int> type;
  std::array<bool, kDisketteSizeCount> selectable;
  DisketteSize start;
};

TEST(DriveTypeTable, EachTypeAllowsTheSizesItWrites) {
  const TypeCase cases[] = {
      {1, {true, false, false, false}, DisketteSize::k360k},
      {2, {true, true, false, false}, DisketteSize::k1_2M},
      {3, {false, false, true, false}, DisketteSize::k720k},
      {4, {false, false, true, true}, DisketteSize::k1_44M},
      {0, {true, true, true, true}, DisketteSize::k360k},
      {5, {true, true, true, true}, DisketteSize::k360k},
      {std::nullopt, {true, true, true, true}, DisketteSize::k360k},
  };
  for (const TypeCase& c : cases) {
    // An empty type is traced as -1, which no row of the table uses.
    SCOPED_TRACE(c.type.value_or(-1));
    const DriveSizes sizes = sizes_for_drive_type(c.type);
    EXPECT_EQ(sizes.selectable, c.selectable);
    EXPECT_EQ(sizes.start, c.start);
  }
}

// 360k has a switch of its own; the others give tracks and sectors per track. With two sides and
// 512 bytes a sector, 80 tracks of 15 sectors make 1,228,800 bytes, the 1.2M size, while 9 and 18
// sectors make 720k and 1.44M.
TEST(FormatCommandLine, TheSizesOptionsFollowTheDrive) {
  EXPECT_EQ(format_command_line("A:", DisketteSize::k360k), "FORMAT A: /4");
  EXPECT_EQ(format_command_line("B:", DisketteSize::k1_2M), "FORMAT B: /t:80 /N:15");
  EXPECT_EQ(format_command_line("B:", DisketteSize::k720k), "FORMAT B: /t:80 /N:9");
  EXPECT_EQ(format_command_line("A:", DisketteSize::k1_44M), "FORMAT A: /t:80 /N:18");
}

// Drives are counted from 0, so a remembered 3 is D:. An empty lines means that the dialog must
// not run a command.
struct FormatCase {
  const char* what;
  int floppies;
  DriveTypes types;
  int remembered;
  std::vector<Stroke> strokes;
  std::vector<std::string> lines;
  int remembered_after;
};

// With one floppy drive there is no list, so the first key already goes to the size menu; with
// more, Enter in the list comes first. A digit picks its size at once, without Enter, unless the
// drive cannot write it: on a 1.2 MB drive 7 and 4 are ignored and Enter still takes 1.2M. Down
// from 1.2M there passes 720k and 1.44M and wraps to 360k. The drive is remembered only once a
// size is chosen, so Esc in the size menu drops the drive picked in the list.
TEST(FormatDialog, TheDriveAndTheSizeMakeTheCommandLine) {
  const keys::Key continues = keys::kEnter;  // for the continue prompt
  const FormatCase cases[] = {
      {"one floppy drive is A: without a list", 1, {}, 0, {keys::kEnter, continues}, {"FORMAT A: /4"}, 0},
      {"a 1.44 MB drive B: with 720k",
       2,
       {4, 4},
       0,
       {keys::kDown, keys::kEnter, digit('7'), continues},
       {"FORMAT B: /t:80 /N:9"},
       1},
      {"a 1.44 MB drive starts on 1.44M", 1, {4}, 0, {keys::kEnter, continues}, {"FORMAT A: /t:80 /N:18"}, 0},
      {"a 1.2 MB drive starts on 1.2M, and 7 and 4 do nothing",
       1,
       {2},
       0,
       {digit('7'), digit('4'), keys::kEnter, continues},
       {"FORMAT A: /t:80 /N:15"},
       0},
      {"a 1.2 MB drive: Down skips 720k and 1.44M back to 360k",
       1,
       {2},
       0,
       {keys::kDown, keys::kEnter, continues},
       {"FORMAT A: /4"},
       0},
      {"a 360 KB drive has only 360k", 1, {1}, 0, {digit('1'), digit('3'), continues}, {"FORMAT A: /4"}, 0},
      {"a drive of no known type has all four sizes",
       1,
       {},
       0,
       {keys::kUp, keys::kEnter, continues},
       {"FORMAT A: /t:80 /N:18"},
       0},
      {"the list's bar starts on the remembered drive",
       4,
       {},
       3,
       {keys::kEnter, digit('1'), continues},
       {"FORMAT D: /t:80 /N:15"},
       3},
      {"a letter moves the bar in the list",
       3,
       {},
       0,
       {"c", keys::kEnter, keys::kEnter, continues},
       {"FORMAT C: /4"},
       2},
      {"Esc in the list runs nothing and keeps the drive", 3, {}, 2, {keys::kUp, keys::kEsc}, {}, 2},
      {"Esc in the size menu runs nothing and keeps the drive",
       2,
       {},
       0,
       {keys::kDown, keys::kEnter, keys::kEsc},
       {},
       0},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run(c.floppies, c.types);
    // Set after the run is built and before the dialog opens, because the list's bar takes its
    // starting place from it.
    run.z.utilities.format_drive = c.remembered;
    run.open(format_dialog, c.strokes);
    EXPECT_EQ(run.lines(), c.lines);
    EXPECT_EQ(run.z.utilities.format_drive, c.remembered_after);
  }
}

TEST(FormatDialogPicture, TheDriveListThenTheSizeMenu) {
  // Only B: has a known type, 1.2 MB, so the size menu in the second picture has both open and
  // closed sizes.
  DiskDialogRun run(2, {std::nullopt, 2});
  run.open(format_dialog, {keys::kF10, keys::kDown, keys::kEnter, keys::kF10, keys::kEsc});
  // The first F10 comes while the drive list waits, the second while the size menu does. The size
  // is asserted because both images are indexed below.
  ASSERT_EQ(run.seen.size(), 2u);
  EXPECT_TRUE(test::shows_picture(run.seen[0], 10, 30,
                                  {
                                      "╔════[ Format ]═════╗",
                                      "║                   ║",
                                      "║  Drive:  Size:    ║",
                                      "║                   ║",
                                      "║  A:               ║",
                                      "║  B:               ║",
                                      "║                   ║",
                                      "║                   ║",
                                      "║                   ║",
                                      "╚═══════════════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnneeeennnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
  // A 1.2 MB drive B:: 720k and 1.44M shown but not to be chosen.
  EXPECT_TRUE(test::shows_picture(run.seen[1], 10, 30,
                                  {
                                      "╔════[ Format ]═════╗",
                                      "║                   ║",
                                      "║  Drive:  Size:    ║",
                                      "║                   ║",
                                      "║   B:      360k    ║",
                                      "║           1.2M    ║",
                                      "║           720k    ║",
                                      "║           1.44M   ║",
                                      "║                   ║",
                                      "╚═══════════════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnBnnnnnnnB",
                                      "BnnnnnnnnnneeeeeeennB",
                                      "BnnnnnnnnnnBBBBBBBnnB",
                                      "BnnnnnnnnnnBBBBBBBnnB",
                                      "BnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
}

// Where the pointer goes when sent to the screen's corners.
struct PointerReach {
  int top, left, bottom, right;
};

// Finds the pointer's range by trying to leave it: a position outside is pulled back to the
// nearest allowed one, so asking for row 0, column 0 reads back as 11, 31 inside the format
// dialog. The top left has to be read before the second move. The pointer is left at the bottom
// right.
PointerReach pointer_reach(MouseDriver& mouse) {
  mouse.set_position(0, 0);
  const int top = mouse.row(), left = mouse.col();
  mouse.set_position(kScreenRows - 1, kScreenCols - 1);
  return {top, left, mouse.row(), mouse.col()};
}

struct RangeCase {
  const char* what;
  void (*dialog)(Zeltik&);
  std::vector<Stroke> strokes;
  PointerReach inside;
};

// The range is measured twice, by the F10 handler while the dialog waits and again after it ends,
// when the whole screen must be open to the pointer. For the format dialog, whose frame covers
// rows 10 to 19 and columns 30 to 50, the inside is rows 11 to 18 and columns 31 to 49.
TEST(DiskDialogsMouse, ThePointerStaysInsideTheDialogUntilItEnds) {
  const RangeCase cases[] = {
      {"format", format_dialog, {keys::kF10, keys::kEsc}, {11, 31, 18, 49}},
      {"disk copy", disk_copy_dialog, {keys::kF10, keys::kEsc}, {11, 28, 18, 46}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run;
    run.with_mouse();
    MouseDriver& mouse = run.session.platform.mouse;
    std::optional<PointerReach> inside;
    // Replaces the recording handler: here F10 measures the pointer's range instead of keeping the
    // screen.
    run.session.platform.keyboard.set_hot_key(keys::kF10, [&] { inside = pointer_reach(mouse); });
    run.open(c.dialog, c.strokes);
    // Stops here if F10 never fired, since the lines below dereference the result.
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->top, c.inside.top);
    EXPECT_EQ(inside->left, c.inside.left);
    EXPECT_EQ(inside->bottom, c.inside.bottom);
    EXPECT_EQ(inside->right, c.inside.right);
    const PointerReach after = pointer_reach(mouse);
    EXPECT_EQ(after.top, 0);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.bottom, kScreenRows - 1);
    EXPECT_EQ(after.right, kScreenCols - 1);
  }
}

// Both drives are counted from 0, like the format drive.
struct DiskCopyCase {
  const char* what;
  int floppies;
  int source, destination;  // remembered before
  const char* parameters;   // remembered before
  std::vector<Stroke> strokes;
  std::vector<std::string> lines;
  int source_after, destination_after;
};

// The keys go to the source list, the destination list, the parameters and the continue prompt, in
// that order; with one floppy drive both lists are left out. The parameters follow a blank that is
// there even when they are empty, hence "DISKCOPY A: B: ". The two drives are remembered together
// once the destination is chosen: Esc in the destination list also drops a new source, while Esc
// at the parameters keeps both.
TEST(DiskCopyDialog, BothDrivesAndTheParametersMakeTheCommandLine) {
  // Answers the continue prompt. Cases that end in Esc have none, as no command runs.
  const keys::Key continues = keys::kEnter;
  const DiskCopyCase cases[] = {
      {"one floppy drive: A: to A:, only the parameters asked",
       1,
       0,
       0,
       "",
       {keys::kEnter, continues},
       {"DISKCOPY A: A: "},
       0,
       0},
      {"one floppy drive with parameters",
       1,
       0,
       0,
       "",
       {"/1", keys::kEnter, continues},
       {"DISKCOPY A: A: /1"},
       0,
       0},
      {"A: to B: without parameters ends in a blank",
       2,
       0,
       0,
       "",
       {keys::kEnter, keys::kDown, keys::kEnter, keys::kEnter, continues},
       {"DISKCOPY A: B: "},
       0,
       1},
      {"the bars start on the remembered drives",
       4,
       3,
       2,
       "",
       {keys::kEnter, keys::kEnter, keys::kEnter, continues},
       {"DISKCOPY D: C: "},
       3,
       2},
      {"the remembered parameters are offered",
       2,
       1,
       0,
       "/V",
       {keys::kEnter, keys::kEnter, keys::kEnter, continues},
       {"DISKCOPY B: A: /V"},
       1,
       0},
      {"Esc in the source list keeps both drives", 2, 1, 1, "", {keys::kUp, keys::kEsc}, {}, 1, 1},
      {"Esc in the destination list keeps both drives",
       2,
       1,
       1,
       "",
       {keys::kUp, keys::kEnter, keys::kUp, keys::kEsc},
       {},
       1,
       1},
      // Both drives were chosen: they are remembered even though nothing runs.
      {"Esc at the parameters runs nothing",
       2,
       0,
       0,
       "",
       {keys::kDown, keys::kEnter, keys::kEnter, keys::kEsc},
       {},
       1,
       0},
  };
  for (const DiskCopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run(c.floppies);
    run.z.utilities.disk_copy_source = c.source;
    run.z.utilities.disk_copy_destination = c.destination;
    run.z.utilities.disk_copy_parameters = c.parameters;
    run.open(disk_copy_dialog, c.strokes);
    EXPECT_EQ(run.lines(), c.lines);
    EXPECT_EQ(run.z.utilities.disk_copy_source, c.source_after);
    EXPECT_EQ(run.z.utilities.disk_copy_destination, c.destination_after);
  }
}

// Both dialogs use the same run, so the second starts from what the first remembered. Esc must
// leave "/1" in place although "/V" was typed over it, and must add no second command line.
TEST(DiskCopyDialog, TheParametersAreRememberedTrimmed) {
  DiskDialogRun run(1);
  run.open(disk_copy_dialog, {"  /1 ", keys::kEnter, keys::kEnter});
  EXPECT_EQ(run.z.utilities.disk_copy_parameters.str(), "/1");
  run.open(disk_copy_dialog, {"/V", keys::kEsc});
  EXPECT_EQ(run.z.utilities.disk_copy_parameters.str(), "/1");
  EXPECT_EQ(run.lines(), std::vector<std::string>{"DISKCOPY A: A: /1"});
}

// Down and Enter choose B: as the source, and the first F10 catches the destination list with its
// bar still on the remembered A:. Enter takes A:, and the second F10 catches the parameters field
// with the remembered "/1" in it.
TEST(DiskCopyDialogPicture, TheDrivesChosenAndTheParametersAsked) {
  DiskDialogRun run(2);
  run.z.utilities.disk_copy_parameters = "/1";
  run.open(disk_copy_dialog, {keys::kDown, keys::kEnter, keys::kF10, keys::kEnter, keys::kF10, keys::kEsc});
  ASSERT_EQ(run.seen.size(), 2u);
  // The destination list, under the heading Destination.
  EXPECT_TRUE(shows(run.seen[0], 14, 31, "B:", kNormal));
  // The bar in an open list is four columns wide and starts one column before the place where the
  // chosen drive is shown later: column 41 here, 42 (27 + 15) in the picture below.
  EXPECT_TRUE(shows(run.seen[0], 14, 41, "A:  ", kEnhanced));
  EXPECT_TRUE(shows(run.seen[0], 15, 41, "B:  ", kNormal));
  EXPECT_TRUE(test::shows_picture(run.seen[1], 10, 27,
                                  {
                                      "╔═════[ DiskCopy ]══════╗",
                                      "║                       ║",
                                      "║  Source  Destination  ║",
                                      "║                       ║",
                                      "║   B:         A:       ║",
                                      "║                       ║",
                                      "║      Parameters       ║",
                                      "║      /1               ║",
                                      "║                       ║",
                                      "╚═══════════════════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnneeeeeeeeeennnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
}

// What is remembered is a text and not a drive number, because the answer may carry switches, as
// in "D: /F".
struct CheckDiskCase {
  const char* what;
  const char* remembered;
  std::vector<Stroke> strokes;
  std::vector<std::string> lines;
  const char* remembered_after;
};

// Typing into the field replaces the offered text: "D: /F" over "C:" gives "CHKDSK D: /F" without
// a clearing key. The trimmed answer is both run and remembered, and an empty one is accepted too,
// which leaves "CHKDSK " with its blank.
TEST(CheckDiskDialog, TheDriveTextFollowsChkdsk) {
  const keys::Key continues = keys::kEnter;
  // Needed to get an empty answer, since Enter alone would accept the offered drive.
  const keys::Key clear = keys::ctrl_key('u');
  const CheckDiskCase cases[] = {
      {"the first drive offered is C:", "C:", {keys::kEnter, continues}, {"CHKDSK C:"}, "C:"},
      {"switches go after the drive", "C:", {"D: /F", keys::kEnter, continues}, {"CHKDSK D: /F"}, "D: /F"},
      {"an emptied field checks the current drive", "C:", {clear, keys::kEnter, continues}, {"CHKDSK "}, ""},
      {"the answer is trimmed", "C:", {"  A:", keys::kEnter, continues}, {"CHKDSK A:"}, "A:"},
      {"Esc runs nothing and keeps the drive", "B:", {"A:", keys::kEsc}, {}, "B:"},
  };
  for (const CheckDiskCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run;
    run.z.utilities.check_disk_drive = c.remembered;
    run.open(check_disk_dialog, c.strokes);
    EXPECT_EQ(run.lines(), c.lines);
    EXPECT_EQ(run.z.utilities.check_disk_drive.str(), c.remembered_after);
  }
}

TEST(CheckDiskDialogPicture, TheTrimmedAnswerIsOfferedNextTime) {
  DiskDialogRun run;
  // The second Enter answers the continue prompt; the next open() then starts from the remembered
  // text.
  run.open(check_disk_dialog, {"  A: /F", keys::kEnter, keys::kEnter});
  run.open(check_disk_dialog, {keys::kF10, keys::kEsc});
  ASSERT_EQ(run.seen.size(), 1u);
  EXPECT_TRUE(test::shows_picture(run.seen[0], 13, 27,
                                  {
                                      "╔══════[ ChkDsk ]═══════╗",
                                      "║                       ║",
                                      "║      Enter Drive      ║",
                                      "║      A: /F            ║",
                                      "║                       ║",
                                      "╚═══════════════════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnneeeeeeeeeennnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
  // Just the first dialog's line: the second one ended in Esc.
  EXPECT_EQ(run.lines(), std::vector<std::string>{"CHKDSK A: /F"});
}

// There is no field for the names remembered before, as each case starts from the same pair, OLD
// and NEW.
struct CopyCase {
  const char* what;
  std::vector<Stroke> strokes;
  std::vector<std::string> lines;
  const char* source_after;
  const char* destination_after;
};

// Enter or Tab leads from the source to the destination, where Enter or Ctrl+Enter runs the copy.
// Unlike in the other dialogs' cases, no key for a continue prompt follows. An empty destination
// still leaves the blank after the source, as in "COPY A.TXT ". Esc in the second field keeps both
// old names, although the first had been entered.
TEST(CopyFileDialog, SourceAndDestinationFollowCopy) {
  const CopyCase cases[] = {
      {"both names", {"A.TXT", keys::kEnter, "B.TXT", keys::kEnter}, {"COPY A.TXT B.TXT"}, "A.TXT", "B.TXT"},
      {"an empty destination copies into the current directory",
       {"A.TXT", keys::kEnter, keys::kEnter},
       {"COPY A.TXT "},
       "A.TXT",
       ""},
      {"the names are trimmed",
       {"  A.TXT ", keys::kTab, " \\TMP", keys::kCtrlEnter},
       {"COPY A.TXT \\TMP"},
       "A.TXT",
       "\\TMP"},
      {"paths with the system's separator / kept as typed",
       {"/home/ann/a.txt", keys::kTab, "sub/", keys::kCtrlEnter},
       {"COPY /home/ann/a.txt sub/"},
       "/home/ann/a.txt",
       "sub/"},
      {"Esc runs nothing and keeps the names",
       {"A.TXT", keys::kEnter, "B.TXT", keys::kEsc},
       {},
       "OLD",
       "NEW"},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskDialogRun run;
    // No case types OLD or NEW, so either name in a result shows that the old value was kept.
    run.z.utilities.copy_source = "OLD";
    run.z.utilities.copy_destination = "NEW";
    // The fields start with the remembered names: Ctrl+Y clears them.
    std::vector<Stroke> strokes{keys::ctrl_key('y')};
    // One Ctrl+Y ahead of the case's own keys empties both fields: in the case with the empty
    // destination nothing else removes NEW.
    strokes.insert(strokes.end(), c.strokes.begin(), c.strokes.end());
    run.open(copy_file_dialog, strokes);
    EXPECT_EQ(run.lines(), c.lines);
    EXPECT_EQ(run.z.utilities.copy_source.str(), c.source_after);
    EXPECT_EQ(run.z.utilities.copy_destination.str(), c.destination_after);
  }
}

// Takes the glyph as a string because a box-drawing character is several bytes in UTF-8, which the
// fill constructor of std::string cannot repeat. Zero or fewer times gives an empty string.
std::string repeated(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// A row of the copy-file window: the text inside its double side lines.
std::string inside_row(const std::string& text) {
  // The padding is counted in bytes, so the text has to be plain ASCII to fill 78 columns: "
  // A.TXT" is 6 bytes and gets 72 blanks. It may not be longer than 78, or the unsigned
  // subtraction wraps to a huge length.
  return "║" + text + std::string(78 - text.size(), ' ') + "║";
}

TEST(CopyFileDialogPicture, TheRememberedNamesAreOffered) {
  DiskDialogRun run;
  run.z.utilities.copy_source = "A.TXT";
  run.z.utilities.copy_destination = "B:";
  run.open(copy_file_dialog, {keys::kF10, keys::kEsc});
  ASSERT_EQ(run.seen.size(), 1u);
  // The colours of a row that is not being edited: the two side lines with 78 normal cells between
  // them, 80 columns in all.
  const std::string rest = "B" + std::string(78, 'n') + "B";
  // The field being edited is 76 cells wide with a normal cell on each side. Only the source row
  // has these colours, because the dialog opens with the source active.
  const std::string editing = "Bn" + std::string(76, 'e') + "nB";
  EXPECT_TRUE(test::shows_picture(
      run.seen[0], 15, 0,
      {
          "╔" + repeated("═", 32) + "[ Copy File ]" + repeated("═", 33) + "╗",
          inside_row(""),
          inside_row(" Source File Name:"),
          inside_row(" A.TXT"),
          inside_row(" Destination File Name:"),
          inside_row(" B:"),
          inside_row(""),
          "╚" + repeated("═", 78) + "╝",
      },
      {std::string(80, 'B'), rest, rest, editing, rest, rest, rest, std::string(80, 'B')}, kColours));
}

}  // namespace
}  // namespace zk
