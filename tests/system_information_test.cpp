/*
 * Tests the system information screen by feeding canned hardware answers to the program and
 * reading the text and colours it presents. Most tests set the answers on a DirectRun, open the
 * screen and let the script run out, which throws ScriptFinished and leaves the last presented
 * image to inspect. Others queue a key or click to check that closing restores the main screen and
 * that the input goes no further. The last test uses the real Linux probes, so it checks the form
 * and range of the lines rather than exact values.
 */
#include "utilities/system_information.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/os/hardware_probes.h"
#include "platform/terminal/bios_keys.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::HardwareAnswers;
using test::row_text;
using test::shows;
using namespace test::colours;

// Opens the screen and leaves it open: the script has no key to close it.
const ScreenImage& open_screen(Zeltik& z, const HeadlessTerminal& terminal) {
  // With no closing input in the script, the screen's wait for a key throws ScriptFinished, and
  // that is the expected way out. A normal return means something closed the screen, so it is
  // recorded as a failure. The result refers to the terminal's own image: it lasts as long as the
  // terminal and changes with the next present.
  try {
    show_system_information(z);
    ADD_FAILURE() << "the screen closed without a key";
  } catch (const ScriptFinished&) {
  }
  return terminal.screen();
}

// The mouse is switched on in two places, the terminal and the platform's mouse object, because
// the session has already built its platform by the time a test calls this. Call it before opening
// the screen.
void give_mouse(test::Session& session) {
  session.terminal.set_has_mouse(true);
  session.platform.mouse.set_available(true);
  session.platform.mouse.reset();
}

// One case of the inventory: machine adjusts the session before the screen opens, and text is what
// must then stand at (row, col). The name in what goes into the failure trace.
struct ProbeLine {
  const char* what;
  std::function<void(test::Session&)> machine;
  int row, col;
  std::string text;
};

// Returns a reference, so assignments through it change what the session's probes answer from then
// on.
HardwareAnswers& answers(test::Session& session) { return session.probes.answers; }

TEST(SystemInformationLines, EachProbeShowsItsAnswer) {
  // Leaves the session untouched, so those cases test the default answers: nothing found, except
  // for one floppy drive and a terminal with colour.
  const auto none = [](test::Session&) {};
  // The inventory stands in two columns, starting at 3 and 40, on every second row from 7 to 19.
  // Most places have a case with the equipment and one without, so a line that ignored its probe
  // would fail one of them.
  const std::vector<ProbeLine> lines = {
      {"a firmware date", [](test::Session& s) { answers(s).rom_bios_date = "08/15/91"; }, 7, 3,
       "ROM BIOS date: 08/15/91"},
      {"no firmware date", none, 7, 3, "ROM BIOS date:          "},
      {"a clock-calendar", [](test::Session& s) { answers(s).clock_calendar_board = true; }, 7, 40,
       "Clock-Calendar board located"},
      {"no clock-calendar", none, 7, 40, "No Clock-Calendar board located"},
      {"a coprocessor", [](test::Session& s) { answers(s).math_coprocessor = true; }, 9, 3,
       "Math Coprocessor is installed"},
      {"no coprocessor", none, 9, 3, "No Math Coprocessor installed"},
      {"an EMS driver",
       [](test::Session& s) {
         // The first number is the free pages and the second the total, as the expected text
         // shows. Different values catch a swap of the two.
         answers(s).expanded_memory = ExpandedMemoryPages{5, 12};
       },
       9, 40, "EMS: 5 free pages, 12 total pages"},
      {"an EMS driver whose page service fails",
       [](test::Session& s) { answers(s).expanded_memory = ExpandedMemoryPages{}; }, 9, 40,
       "EMS: 0 free pages, 0 total pages"},
      {"no EMS driver", none, 9, 40, "No EMS device driver located"},
      {"memory", [](test::Session& s) { answers(s).total_ram_kb = 24680700; }, 11, 3, "Total Ram: 24680700k"},
      {"no memory readable", none, 11, 3, "Total Ram: 0k"},
      {"a colour terminal", none, 11, 40, "Video Graphics Adapter (VGA)"},
      {"a monochrome terminal", [](test::Session& s) { s.terminal.set_has_colour(false); }, 11, 40,
       "Monochrome Display Adapter"},
      {"extended memory on a PC/AT",
       [](test::Session& s) {
         // Extended memory is shown only when the model byte says PC/AT. The same 15360 is given
         // in the two cases below, where the model differs or is absent and the line must read 0K.
         answers(s).machine_model = kPcAtModel;
         answers(s).extended_memory_kb = 15360;
       },
       13, 3, "Extended Memory Present: 15360K"},
      {"extended memory on a PC/XT",
       [](test::Session& s) {
         // 0xFE is the PC/XT model byte, so the probe's 15360 must not reach the screen.
         answers(s).machine_model = 0xFE;
         answers(s).extended_memory_kb = 15360;
       },
       13, 3, "Extended Memory Present: 0K"},
      {"extended memory on no PC", [](test::Session& s) { answers(s).extended_memory_kb = 15360; }, 13, 3,
       "Extended Memory Present: 0K"},
      {"expanded memory",
       [](test::Session& s) {
         // The amount comes from the total pages at 16K each: 12 * 16 = 192. Counting the 5 free
         // pages instead would show 80K.
         answers(s).expanded_memory = ExpandedMemoryPages{5, 12};
       },
       13, 40, "Expanded Memory Present: 192K"},
      {"no expanded memory", none, 13, 40, "Expanded Memory Present: 0K"},
      {"a joystick", [](test::Session& s) { answers(s).game_port = true; }, 15, 3, "Game port located"},
      {"no joystick", none, 15, 3, "No game port located"},
      {"a mouse", give_mouse, 15, 40, "Mouse is installed"},
      {"no mouse", none, 15, 40, "No mouse installed"},
      {"floppy drives", [](test::Session& s) { answers(s).floppy_drives = 2; }, 17, 3,
       "Number of Floppy drives: 2"},
      {"no floppy drive", none, 17, 3, "Number of Floppy drives: 1"},
      {"parallel ports", [](test::Session& s) { answers(s).parallel_ports = 3; }, 17, 40,
       "Number of parallel ports: 3"},
      {"no parallel port", none, 17, 40, "Number of parallel ports: 0"},
      {"serial ports", [](test::Session& s) { answers(s).serial_ports = 7; }, 19, 3,
       "Number of Serial ports: 7"},
      {"no serial port", none, 19, 3, "Number of Serial ports: 0"},
      {"no PC", none, 19, 40, "Computer type unknown"},
  };
  // Each case gets its own DirectRun, so answers set for one line cannot leak into the next.
  for (const ProbeLine& line : lines) {
    SCOPED_TRACE(line.what);
    test::DirectRun run;
    // The answers must be in place before open_screen, which runs the screen to the end of the
    // script within the check below.
    line.machine(run.session);
    // A blank after the text: nothing more follows it.
    EXPECT_TRUE(
        shows(open_screen(run.z, run.session.terminal), line.row, line.col, line.text + " ", kChoiceText));
  }
}

// Runs through the model bytes that have a name, then two that have none. 0xFA lies between named
// values and 0x00 is a present but unlisted byte; both must give the same text as a machine with
// no model byte at all.
TEST(SystemInformationLines, TheModelByteNamesTheMachine) {
  const struct {
    std::uint8_t model;
    const char* text;
  } machines[] = {
      {0xFF, "IBM PC or compatible"},
      {0xFE, "IBM PC/XT or compatible"},
      {0xFD, "IBM PCjr"},
      {0xFC, "IBM PC/AT or compatible"},
      {0xFB, "IBM PC/XT-2"},
      {0xF9, "IBM PC Convertible"},
      {0x30, "Sperry PC"},
      {0xFA, "Computer type unknown"},
      {0x00, "Computer type unknown"},
  };
  for (const auto& machine : machines) {
    SCOPED_TRACE(machine.text);
    test::DirectRun run;
    answers(run.session).machine_model = machine.model;
    // The added blank makes the comparison cover one cell past the text. It tells "IBM PC/XT-2"
    // from a longer line that merely begins that way.
    EXPECT_TRUE(shows(open_screen(run.z, run.session.terminal), 19, 40, std::string(machine.text) + " ",
                      kChoiceText));
  }
}

// Compares all 25 rows and 80 columns at once, which also catches stray text and wrong colours
// between the lines that the other tests read. The script's end leaves the screen without its
// normal closing, so the checks after the picture still see the state that holds while it is open.
TEST(SystemInformationPicture, TheWholeScreenWhileItIsOpen) {
  test::DirectRun run;
  // The main screen is drawn first, so any part of it left showing around or through the new
  // windows would differ from the picture.
  run.draw_main_screen();
  // A mix of equipment present and absent. Expanded memory, game port and mouse keep their
  // defaults, so their lines show the negative wording. The PC/AT model is needed for the 15360K
  // to appear.
  HardwareAnswers& machine = answers(run.session);
  machine.rom_bios_date = "03/14/24";
  machine.clock_calendar_board = true;
  machine.math_coprocessor = true;
  machine.total_ram_kb = 16384;
  machine.extended_memory_kb = 15360;
  machine.floppy_drives = 2;
  machine.parallel_ports = 1;
  machine.serial_ports = 2;
  machine.machine_model = kPcAtModel;
  // In the colour grid B marks the borders and n the plain text, which is also the colour of the
  // titles and the empty cells. Only the closing prompt is k, the text colour with the blink bit
  // added.
  EXPECT_TRUE(test::shows_picture(
      open_screen(run.z, run.session.terminal), 0, 0,
      {
          "                         ╔═════════════════════════════╗                        ",
          "                         ║    ZELTIK - the menu shell  ║                        ",
          "                         ║      for POSIX terminals    ║                        ",
          "                         ║      ported from a DOS menu ║                        ",
          "                         ║      in C++20 on ncursesw   ║                        ",
          "                         ╚═════════════════════════════╝                        ",
          " ╔═════════════════════════════ System Information ══════════════════════════╗  ",
          " ║ ROM BIOS date: 03/14/24              Clock-Calendar board located         ║  ",
          " ║                                                                           ║  ",
          " ║ Math Coprocessor is installed        No EMS device driver located         ║  ",
          " ║                                                                           ║  ",
          " ║ Total Ram: 16384k                    Video Graphics Adapter (VGA)         ║  ",
          " ║                                                                           ║  ",
          " ║ Extended Memory Present: 15360K      Expanded Memory Present: 0K          ║  ",
          " ║                                                                           ║  ",
          " ║ No game port located                 No mouse installed                   ║  ",
          " ║                                                                           ║  ",
          " ║ Number of Floppy drives: 2           Number of parallel ports: 1          ║  ",
          " ║                                                                           ║  ",
          " ║ Number of Serial ports: 2            IBM PC/AT or compatible              ║  ",
          " ║                                                                           ║  ",
          " ║                               Press Any Key!!                             ║  ",
          " ╚═══════════════════════════════════════════════════════════════════════════╝  ",
          "                                                                                ",
          "                                                                                ",
      },
      {
          "nnnnnnnnnnnnnnnnnnnnnnnnnBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBnnnnnnnnnnnnnnnnnnnnnnnn",
          "nBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBnnnnnnnnnnnnnnnnnnnnBBBBBBBBBBBBBBBBBBBBBBBBBBBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnkkkkkkkkkkkkkkknnnnnnnnnnnnnnnnnnnnnnnnnnnnnBnn",
          "nBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
          "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
      },
      {{'B', kMenuBorder}, {'n', kChoiceText}, {'k', kChoiceText | kBlink}}));
  // F1 here shows the screen's own help; no hook draws over it, no
  // navigation key moves the main screen's highlight beneath.
  EXPECT_EQ(run.session.platform.help.category(), help::kSystemInformation);
  EXPECT_EQ(run.z.hooks.screen_state, kSettingsScreen);
  EXPECT_FALSE(run.z.keyboard.has_idle_hook());
  EXPECT_FALSE(run.z.keyboard.has_hot_key(keys::kDown));
}

// One way of closing the screen: input queues the key or click on the terminal before the screen
// is opened.
struct Closing {
  const char* what;
  std::function<void(HeadlessTerminal&)> input;
};

// The inputs are chosen to mean something on the main screen too, such as a letter or the Down
// key. If the closing input were passed on, it could select a choice, move the highlight or start
// a command, and the checks after the wait look for those effects.
TEST(SystemInformationClosing, AnyKeyOrClickGivesTheMainScreenBackAndIsUsedUp) {
  const Closing closings[] = {
      {"a letter of the main screen", [](HeadlessTerminal& t) { t.type_key(keys::key_for_char('A')); }},
      {"Enter", [](HeadlessTerminal& t) { t.type_key(keys::kEnter); }},
      {"Esc", [](HeadlessTerminal& t) { t.type_key(keys::kEsc); }},
      {"a navigation key", [](HeadlessTerminal& t) { t.type_key(keys::kDown); }},
      {"a left click", [](HeadlessTerminal& t) { t.click(20, 40); }},
  };
  for (const Closing& closing : closings) {
    SCOPED_TRACE(closing.what);
    // Two pages and a current choice of 3 give the test values that differ from a single page at
    // its first choice, so a reset or a move would be noticed.
    test::DirectRun run(2);
    give_mouse(run.session);
    run.z.book.current_choice = 3;
    run.z.config.date_time_displayed = 'N';  // the clock would tick between the two pictures
    // Taken as a copy, because draw_main_screen returns a reference to the kit's live image, which
    // opening the screen changes. A reference would compare the image with itself.
    const ScreenImage before = run.draw_main_screen();
    show_mouse_pointer(run.z);
    closing.input(run.session.terminal);

    // S opens the information screen from the main screen's key handling. The call returns only
    // after the queued input has closed it; otherwise ScriptFinished would escape and fail the
    // test.
    dispatch_key(run.z, 'S');
    EXPECT_EQ(run.z.kit.screen(), before);
    EXPECT_EQ(run.session.platform.help.category(), help::kMainScreen);
    EXPECT_EQ(run.z.hooks.screen_state, kMainScreen);

    // The main screen waits for a key of its own: the closing one is gone.
    EXPECT_THROW(wait_for_main_key(run.z), ScriptFinished);
    // The same picture is checked again after the wait, since an input acted on late would change
    // the screen only then.
    EXPECT_EQ(run.z.kit.screen(), before);
    EXPECT_EQ(run.z.book.page_count, 2);
    EXPECT_EQ(run.z.book.current_choice, 3);
    // The recorder keeps each command line it is given, so an empty list proves that no choice was
    // started.
    EXPECT_TRUE(run.session.commands.lines.empty());
  }
}

// Queues help, a mouse movement and help again, then expects the script to run out with the screen
// still open. If the first F1 or the movement closed it, open_screen would report the early return
// and the second F1 would not be recorded.
TEST(SystemInformationClosing, HelpAndMouseMovementLeaveItOpen) {
  test::DirectRun run;
  give_mouse(run.session);
  run.draw_main_screen();
  std::vector<int> help_shown;
  // Puts a recorder in place of the help window. It reads the category at the moment of the key
  // press, which shows what help the user would get while this screen is open.
  run.z.keyboard.set_hot_key(keys::kF1, [&] { help_shown.push_back(run.session.platform.help.category()); });
  run.session.terminal.type_key(keys::kF1);
  // No button is down, so this is movement alone and not a click, which would close the screen.
  run.session.terminal.mouse_at(3, 7, 0);
  run.session.terminal.type_key(keys::kF1);
  open_screen(run.z, run.session.terminal);
  // Two entries show that both presses arrived, and their values show that the category was still
  // this screen's after the movement.
  EXPECT_EQ(help_shown, (std::vector<int>{help::kSystemInformation, help::kSystemInformation}));
  // The title with the blank on either side is 20 characters, standing in the top border at row 6
  // from column 31.
  EXPECT_EQ(row_text(run.session.terminal.screen(), 6, 31, 20), " System Information ");
}

// The text of a line of the inventory without the blanks after it.
std::string line_at(const ScreenImage& screen, int row, int col) {
  // 37 cells cover one column of the inventory: from 3 they end at 39, just before the right
  // column, and from 40 they end at 76, just before the border.
  const std::string text = row_text(screen, row, col, 37);
  // For an all-blank stretch find_last_not_of returns npos; adding 1 wraps it to 0, and the result
  // is an empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The number of a line that begins with its label and ends with a unit.
std::uint64_t number_of(const std::string& line, const std::string& label, const std::string& unit) {
  // A mismatch is recorded but does not stop the function, which must still return a number.
  EXPECT_TRUE(line.starts_with(label) && line.ends_with(unit)) << line;
  // Without this check a line too short to hold a number would make the length below wrap round,
  // as the sizes are unsigned.
  if (line.size() <= label.size() + unit.size()) return 0;
  // For "Total Ram: 16384k" the label takes 11 characters and the unit 1, so 17 - 11 - 1 = 5
  // characters remain: "16384". Text that does not start with a number makes stoull throw, which
  // fails the test.
  return std::stoull(line.substr(label.size(), line.size() - label.size() - unit.size()));
}

// Succeeds only when the whole line equals one of the texts, so a cut or extended line fails and
// is quoted in the message.
testing::AssertionResult one_of(const std::string& line, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (line == text) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "unexpected \"" << line << "\"";
}

// Runs on whatever machine executes the tests, so lines that depend on its hardware are checked
// against a list or a range. Lines that come out the same here, such as the EMS, display and mouse
// lines, are compared exactly.
TEST(SystemInformationOnThisMachine, EveryLineIsOneItCanShow) {
  test::Session session;
  LinuxHardwareProbes probes;
  // A second platform on the session's terminal and clock, differing from session.platform only in
  // taking the real probes instead of the canned ones.
  Platform platform{session.terminal, session.clock, session.commands, session.directories, probes};
  ProgramState program(platform);
  Zeltik& z = program.z;
  z.config = test::test_config();
  const ScreenImage& screen = open_screen(z, session.terminal);

  const std::string date = line_at(screen, 7, 3);
  // The label with its blank is 15 characters and a date such as 08/15/91 is 8. A machine without
  // a date also passes, since the line is then trimmed to the bare label.
  EXPECT_TRUE(date.starts_with("ROM BIOS date:") && date.size() <= 15 + 8) << date;
  EXPECT_TRUE(
      one_of(line_at(screen, 7, 40), {"Clock-Calendar board located", "No Clock-Calendar board located"}));
  EXPECT_TRUE(
      one_of(line_at(screen, 9, 3), {"Math Coprocessor is installed", "No Math Coprocessor installed"}));
  EXPECT_EQ(line_at(screen, 9, 40), "No EMS device driver located");
  const std::uint64_t ram = number_of(line_at(screen, 11, 3), "Total Ram: ", "k");
  EXPECT_GT(ram, 0u);
  // The headless terminal reports colour unless told otherwise, and this test leaves that as it
  // is; the mouse line below likewise follows from the session's terminal having none.
  EXPECT_EQ(line_at(screen, 11, 40), "Video Graphics Adapter (VGA)");
  // Extended memory is part of the total and must stay below it. The 0K shown for a machine that
  // is not a PC/AT satisfies this too, because the total was checked to be above zero.
  EXPECT_LT(number_of(line_at(screen, 13, 3), "Extended Memory Present: ", "K"), ram);
  EXPECT_EQ(line_at(screen, 13, 40), "Expanded Memory Present: 0K");
  EXPECT_TRUE(one_of(line_at(screen, 15, 3), {"Game port located", "No game port located"}));
  EXPECT_EQ(line_at(screen, 15, 40), "No mouse installed");
  const std::uint64_t floppies = number_of(line_at(screen, 17, 3), "Number of Floppy drives: ", "");
  // At least one drive is expected even on a machine without any, matching the default of the
  // canned answers.
  EXPECT_TRUE(floppies >= 1 && floppies <= 4) << floppies;
  EXPECT_LE(number_of(line_at(screen, 17, 40), "Number of parallel ports: ", ""), 3u);
  EXPECT_LE(number_of(line_at(screen, 19, 3), "Number of Serial ports: ", ""), 7u);
  EXPECT_TRUE(one_of(line_at(screen, 19, 40), {"IBM PC or compatible", "IBM PC/XT or compatible", "IBM PCjr",
                                               "IBM PC/AT or compatible", "IBM PC/XT-2", "IBM PC Convertible",
                                               "Sperry PC", "Computer type unknown"}));
}

}  // namespace
}  // namespace zk
