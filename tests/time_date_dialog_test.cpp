/*
 * Tests the dialogs that ask for a time or a date and run a TIME or DATE command with the answer.
 * Two groups check the text steps alone: clock to six-digit field, and field to command line. The
 * others drive the whole dialog through ClockDialogRun, which sets the clock, queues the keys,
 * opens the dialog and then lets the test look at the commands, the bells, the hot keys or the
 * recorded screens. Keys must be queued before the dialog opens, because the call returns only
 * when the dialog has closed.
 */
#include "utilities/time_date_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/os/clock.h"
#include "platform/terminal/bios_keys.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using namespace test::colours;

// The input window's colours of the test settings, and the backdrop.
const test::ColourKey kColours{{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}, {'.', 0x00}};

// Text typed as its characters, or one key.
using Stroke = std::variant<std::string, keys::Key>;

// One dialog session with its own clock, key script and command list. The F10 handler captures
// this, so a run has to stay where it was built; the tests keep it as a local variable and do not
// copy it.
struct ClockDialogRun : test::DirectRun {
  explicit ClockDialogRun(DateTime now = {1992, 1, 5, 10, 30, 0, 0}) {
    session.clock.set(now);
    // F10 records the screen wherever the dialog waits.
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen.push_back(z.kit.screen()); });
  }
  // Queues the strokes in order and then runs the dialog to its end. The last stroke therefore has
  // to be one that closes it, Enter or Esc in these tests.
  void open(ClockDialog which, const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
      if (const auto* text = std::get_if<std::string>(&stroke)) {
        session.terminal.type_text(*text);
      } else {
        session.terminal.type_key(std::get<keys::Key>(stroke));
      }
    }
    time_date_dialog(z, which);
    // Keys left over would mean that the dialog closed before it had read the whole script, so a
    // matching command line alone would not prove the case.
    EXPECT_TRUE(session.terminal.script_empty());
  }
  const std::vector<std::string>& lines() const { return session.commands.lines; }

  std::vector<ScreenImage> seen;
};

struct FieldCase {
  ClockDialog which;
  DateTime now;
  const char* field;
};

// The field holds hour, minute, second or month, day, year, two digits each. The year keeps only
// its last two digits: 2000 gives "00" and 2026 gives "26", so 15 March 2026 becomes "031526".
TEST(ClockFieldText, SixDigitsWithLeadingZerosAndNoSeparators) {
  const FieldCase cases[] = {
      {ClockDialog::Time, {1990, 1, 5, 9, 5, 7, 0}, "090507"},
      {ClockDialog::Time, {1990, 1, 5, 23, 59, 0, 0}, "235900"},
      {ClockDialog::Time, {1990, 1, 5, 0, 0, 0, 0}, "000000"},
      {ClockDialog::Date, {1990, 1, 5, 9, 5, 7, 0}, "010590"},
      {ClockDialog::Date, {1991, 12, 24, 0, 0, 0, 0}, "122491"},
      {ClockDialog::Date, {2000, 10, 1, 0, 0, 0, 0}, "100100"},
      {ClockDialog::Date, {2026, 3, 15, 0, 0, 0, 0}, "031526"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(clock_field_text(c.which, c.now), c.field);
  }
}

struct LineCase {
  ClockDialog which;
  const char* field;
  const char* line;
};

// The six characters are cut into three pairs and joined with a colon for TIME or a hyphen for
// DATE, so "122491" becomes "DATE 12-24-91". A blank field leaves the command word and one space,
// without separators.
TEST(ClockCommandLine, TheSeparatorsComeBackBetweenThePairs) {
  const LineCase cases[] = {
      {ClockDialog::Time, "134500", "TIME 13:45:00"},
      {ClockDialog::Time, "090507", "TIME 09:05:07"},
      {ClockDialog::Date, "122491", "DATE 12-24-91"},
      {ClockDialog::Date, "010526", "DATE 01-05-26"},
      // A field the user blanked: the command asks for the value itself.
      {ClockDialog::Time, "      ", "TIME "},
      {ClockDialog::Date, "      ", "DATE "},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(clock_command_line(c.which, c.field), c.line);
  }
}

// An empty list in lines means that the dialog must close without running a command.
struct DialogCase {
  const char* what;
  ClockDialog which;
  DateTime now;
  std::vector<Stroke> strokes;
  std::vector<std::string> lines;
};

TEST(ClockDialogs, TheTypedValueGoesToTimeOrDate) {
  const DateTime jan_1992{1992, 1, 5, 10, 30, 0, 0};
  // Typed digits replace the shown ones from the left, and the rest stay: "0106" over "010590"
  // gives "010690". A refused digit does not move the cursor. With "103000" shown, the 3 of "31"
  // is refused and 1 becomes the hour tens, the next 3 gives hour 13, the 6 is refused as minute
  // tens, and 4500 completes "134500". What counts on Enter is whether the field differs from the
  // one first shown, not whether keys were typed.
  const DialogCase cases[] = {
      // The clock goes on while the dialog is open: the value it showed
      // would set it back.
      {"the time accepted unchanged runs nothing",
       ClockDialog::Time,
       {1992, 1, 5, 9, 5, 7, 0},
       {keys::kEnter},
       {}},
      {"the date accepted unchanged runs nothing", ClockDialog::Date, jan_1992, {keys::kEnter}, {}},
      {"a time typed back to the one shown runs nothing",
       ClockDialog::Time,
       jan_1992,
       {"1345", keys::ctrl_key('r'), keys::kEnter},
       {}},
      {"the shown time typed over unchanged runs nothing",
       ClockDialog::Time,
       jan_1992,
       {"103000", keys::kEnter},
       {}},
      {"a blanked field runs the command word alone",
       ClockDialog::Time,
       jan_1992,
       {keys::ctrl_key('u'), keys::kEnter},
       {"TIME "}},
      {"a new time overtyped", ClockDialog::Time, jan_1992, {"134500", keys::kEnter}, {"TIME 13:45:00"}},
      {"an hour tens of 3 and minute tens of 6 are refused",
       ClockDialog::Time,
       jan_1992,
       {"31", "3", "64500", keys::kEnter},
       {"TIME 13:45:00"}},
      {"a new date overtyped", ClockDialog::Date, jan_1992, {"122491", keys::kEnter}, {"DATE 12-24-91"}},
      {"a single-digit month and day keep their zeros",
       ClockDialog::Date,
       {1990, 1, 5, 0, 0, 0, 0},
       {"0106", keys::kEnter},
       {"DATE 01-06-90"}},
      {"a year of 2026 typed as 26",
       ClockDialog::Date,
       jan_1992,
       {"122426", keys::kEnter},
       {"DATE 12-24-26"}},
      {"today's year from 2000 on fits the field",
       ClockDialog::Date,
       {2026, 3, 15, 8, 0, 0, 0},
       {"0316", keys::kEnter},
       {"DATE 03-16-26"}},
      {"a month tens of 2 is refused", ClockDialog::Date, jan_1992, {"212", keys::kEnter}, {"DATE 12-05-92"}},
      {"Esc runs nothing", ClockDialog::Time, jan_1992, {"1345", keys::kEsc}, {}},
      {"Esc on the date runs nothing", ClockDialog::Date, jan_1992, {keys::kEsc}, {}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case, so that commands recorded by one case cannot show up in the next.
    ClockDialogRun run(c.now);
    run.open(c.which, c.strokes);
    EXPECT_EQ(run.lines(), c.lines);
  }
}

TEST(ClockDialogs, RefusedKeysSoundTheBell) {
  ClockDialogRun run;
  // No hour begins with 3 or 9. As the refused 3 leaves the cursor in place, the 9 meets the same
  // hour tens position and is refused too, which makes two bells.
  run.open(ClockDialog::Time, {"3", "9", keys::kEsc});
  EXPECT_EQ(run.session.terminal.bells(), 2);
}

TEST(ClockDialogs, TheScreenBeneathAndTheHotKeysComeBack) {
  ClockDialogRun run;
  const ScreenImage before = run.draw_main_screen();
  define_navigation_hot_keys(run.z);
  // Starts as true so that the test fails if the F9 handler never runs. The handler looks for the
  // Down hot key while the dialog is waiting, the only moment at which its absence can be seen.
  bool hot_keys_while_open = true;
  run.session.platform.keyboard.set_hot_key(keys::function_key(9), [&] {
    hot_keys_while_open = run.session.platform.keyboard.has_hot_key(keys::kDown);
  });
  run.open(ClockDialog::Date, {keys::function_key(9), keys::kEnter});
  EXPECT_FALSE(hot_keys_while_open);
  EXPECT_TRUE(run.session.platform.keyboard.has_hot_key(keys::kDown));
  EXPECT_FALSE(run.z.kit.text_cursor_visible());
  for (int row = 0; row < kScreenRows; ++row) {
    // Row 23 may differ from the picture taken before the dialog; every other row must have its
    // old text back.
    if (row != 23) {
      EXPECT_EQ(test::row_text(run.z.kit.screen(), row), test::row_text(before, row)) << row;
    }
  }
}

TEST(ClockDialogPicture, TheTimeWindow) {
  ClockDialogRun run({1992, 1, 5, 9, 5, 7, 0});
  run.open(ClockDialog::Time, {keys::kF10, keys::kEsc});
  // Stops the test here if F10 recorded nothing, since seen[0] below would then read past the end
  // of an empty vector.
  ASSERT_EQ(run.seen.size(), 1u);
  EXPECT_TRUE(test::shows_picture(run.seen[0], 14, 27,
                                  {
                                      "╔═══════[ Time ]════════╗",
                                      "║                       ║",
                                      "║      Enter Time       ║",
                                      "║       09:05:07        ║",
                                      "║                       ║",
                                      "╚═══════HH:MM:SS════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnneeeeeeeennnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
}

// The year 1990 appears as 90, and the hint in the bottom border changes to MM-DD-YY. As in the
// time window, the enhanced colour covers eight cells: the six digits and the two separators.
TEST(ClockDialogPicture, TheDateWindow) {
  ClockDialogRun run({1990, 1, 5, 9, 5, 7, 0});
  run.open(ClockDialog::Date, {keys::kF10, keys::kEsc});
  ASSERT_EQ(run.seen.size(), 1u);
  EXPECT_TRUE(test::shows_picture(run.seen[0], 14, 27,
                                  {
                                      "╔═══════[ Date ]════════╗",
                                      "║                       ║",
                                      "║      Enter Date       ║",
                                      "║       01-05-90        ║",
                                      "║                       ║",
                                      "╚═══════MM-DD-YY════════╝",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BnnnnnnneeeeeeeennnnnnnnB",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnB",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBB",
                                  },
                                  kColours));
}

}  // namespace
}  // namespace zk
