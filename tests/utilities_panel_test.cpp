#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"
#include "utilities/quick_keys.h"
#include "utilities/utilities_panel.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using namespace test::colours;

constexpr std::uint8_t kLeftShift = 0x02;

// F9 has options and F10 has none, so the two keys cover both forms of the parameter prompt. The
// hot key set in the constructor captures this, so an object must stay where it was built.
struct PanelRun : test::DirectRun {
  PanelRun() {
    z.config.f9_screen_description = "Editor7";
    z.config.f9_dos_command = "WP";
    z.config.f9_command_options = "/N";
    z.config.f9_prompt_required = 'Y';
    z.config.f10_screen_description = "Mail";
    z.config.f10_dos_command = "MAIL";
    z.config.f10_prompt_required = 'Y';
    // Taken before any test opens a window, so a later comparison with it shows whether the cells
    // beneath came back.
    main_screen = draw_main_screen();
    // The Down key gets its hot key here; tests look for it afterwards to see that the navigation
    // keys are in force again.
    define_navigation_hot_keys(z);
    // F10 shows what is on the screen while a key is awaited.
    z.keyboard.set_hot_key(keys::kF10, [this] { seen.push_back(z.kit.screen()); });
  }
  HeadlessTerminal& terminal() { return session.terminal; }
  const std::vector<std::string>& commands() const { return session.commands.lines; }
  // The Linux console or a kitty terminal: the Shift keys are seen.
  void hold_shift() { terminal().set_shift_flags(kLeftShift); }
  // The release takes its turn in the script behind the keys queued before it. Tests call it
  // before the panel opens, and the panel still has to meet those keys with Shift held.
  void release_shift() { terminal().shift_state(0); }

  ScreenImage main_screen;
  // One picture for each F10 that reached the hot key, in the order of the presses.
  std::vector<ScreenImage> seen;
};

// F10 goes to the hot key and takes the picture instead of running the Mail entry; the release
// queued last is what lets open_utilities_panel return.
TEST(UtilitiesPanelPicture, TenKeysWithTheQuickKeysOwnLabels) {
  PanelRun run;
  run.hold_shift();
  run.terminal().type_key(keys::kF10);
  run.terminal().type_text("x");  // does nothing
  run.release_shift();
  open_utilities_panel(run.z);
  // An ASSERT, because the checks below read seen[0], which does not exist if F10 never arrived.
  ASSERT_EQ(run.seen.size(), 1u);
  // The letter B stands for the frame and also for the ten-column label field, since both are
  // drawn in the menu border colour.
  const test::ColourKey colours{{'B', kMenuBorder}, {'t', kChoiceText}, {'.', kShadow}};
  // The shadow falls on the menu's choices on the right of the window.
  EXPECT_TRUE(test::shows_picture(run.seen[0], 5, 32,
                                  {
                                      "╓───────────────╖  ",
                                      "║ FKey  Descrip ║ag",
                                      "║               ║  ",
                                      "║ F1    Dir     ║ag",
                                      "║ F2    Format  ║  ",
                                      "║ F3    DskCpy  ║ag",
                                      "║ F4    ChkDsk  ║  ",
                                      "║ F5    Copy    ║ag",
                                      "║ F6    Dos     ║  ",
                                      "║ F7    Time    ║ag",
                                      "║ F8    Date    ║  ",
                                      "║ F9    Editor7 ║  ",
                                      "║ F10   Mail    ║  ",
                                      "║               ║  ",
                                      "╙───────────────╜  ",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBB  ",
                                      "BtttttttttttttttB..",
                                      "BtttttttttttttttB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BttttBBBBBBBBBBtB..",
                                      "BtttttttttttttttB..",
                                      "BBBBBBBBBBBBBBBBB..",
                                  },
                                  colours));
  // Released, the panel is gone and the main screen has its hook back.
  EXPECT_EQ(row_text(run.z.kit.screen(), 10), row_text(run.main_screen, 10));
  // Down was defined by the constructor, so finding it here means the panel left the navigation
  // keys working.
  EXPECT_TRUE(run.commands().empty());
  EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kDown));
}

// Where a Shift key alone cannot be seen, the letter U opens the panel: it
// stays up until a function key, plain or shifted, has been carried out, or
// Esc or a right click closes it.
TEST(UtilitiesPanelByLetter, StaysUpUntilAFunctionKeyOrEsc) {
  struct Case {
    const char* what;
    std::vector<keys::Key> keys;
    bool right_click;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"F6", {keys::function_key(6)}, false, {"COMMAND"}},
      {"Shift+F6", {keys::shift_function_key(6)}, false, {"COMMAND"}},
      {"other keys wait",
       {keys::key_for_char('x'), keys::kEnter, keys::kDown, keys::function_key(6)},
       false,
       {"COMMAND"}},
      {"Esc", {keys::kEsc}, false, {}},
      {"a right click", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRun run;
    run.session.platform.mouse.set_available(true);
    ASSERT_TRUE(run.session.platform.mouse.reset());
    for (const keys::Key key : c.keys) run.terminal().type_key(key);
    if (c.right_click) run.terminal().click(10, 10, 2);
    open_utilities_panel_by_letter(run.z);
    EXPECT_EQ(run.commands(), c.commands);
    // Closed: the main screen is back with its hot keys, F1 among them.
    EXPECT_EQ(row_text(run.z.kit.screen(), 10), row_text(run.main_screen, 10));
    EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kDown));
    EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kF10));
  }
}

TEST(UtilitiesPanelByLetter, ShowsThePanelAndF1IsDirNotHelp) {
  PanelRun run;
  run.z.platform.help.define("ZELTIK.HLP", keys::kF1, {0x1B, 0x1E, 0x1F, 0x70}, nullptr);
  try {
    open_utilities_panel_by_letter(run.z);
  } catch (const ScriptFinished&) {
  }
  EXPECT_NE(row_text(run.z.kit.screen(), 8).find("F1    Dir"), std::string::npos);
  run.terminal().type_key(keys::kF1);
  try {
    open_utilities_panel_by_letter(run.z);
  } catch (const ScriptFinished&) {
  }
  EXPECT_NE(row_text(run.z.kit.screen(), 18).find("[ Filespec ]"), std::string::npos);
  EXPECT_EQ(row_text(run.z.kit.screen(), 3).find("[ Help ]"), std::string::npos);
}

TEST(UtilitiesPanelShell, ShiftF6RunsASecondInterpreterUnderItsNote) {
  PanelRun run;
  run.hold_shift();
  run.terminal().type_key(keys::shift_function_key(6));
  run.release_shift();
  open_utilities_panel(run.z);
  EXPECT_EQ(run.commands(), (std::vector<std::string>{"COMMAND"}));
  EXPECT_EQ(run.terminal().console(), "Type EXIT to return to ZELTIK...\n\n");
  // The note and the shell's own output on its screen's light grey on black.
  EXPECT_EQ(run.terminal().shell_output_attr(), Attribute{0x07});
  EXPECT_FALSE(run.z.kit.text_cursor_visible());
  EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kDown));
}

// What a command writes takes the colours its command screen was cleared
// to, as on the DOS console, whichever utility opened it.
TEST(CommandScreen, TheCommandsOutputTakesTheScreensColours) {
  struct Case {
    const char* what;
    CommandScreenColours colours;
    Attribute output;
  };
  const Case cases[] = {
      {"check disk, format, disk copy, time", CommandScreenColours::InputWindow, kNormal},
      {"copy file", CommandScreenColours::LightGreyOnBlack, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRun run;
    run_on_command_screen(run.z, "CHKDSK", c.colours, AfterCommand::CloseAtOnce);
    EXPECT_EQ(run.commands(), (std::vector<std::string>{"CHKDSK"}));
    EXPECT_EQ(run.terminal().shell_output_attr(), c.output);
  }
}

// Where the terminal cannot show a bare Shift, a waiting Shift+Fn key
// stands for it: the main-screen hook opens the panel, which runs the key
// and closes when no other one waits.
TEST(UtilitiesPanelShift, AShiftedKeyOpensRunsAndClosesWhereShiftCannotBeSeen) {
  PanelRun run;
  // The test never opens the panel itself: read_key below has to reach it through this hook.
  install_main_screen_hook(run.z);
  run.terminal().type_key(keys::shift_function_key(6));
  run.terminal().type_text("z");
  // The z is not shifted, so the panel must leave it in the queue for this read. With Shift held,
  // as in the picture test, a plain letter is swallowed.
  EXPECT_EQ(run.z.keyboard.read_key(), keys::key_for_char('z'));
  EXPECT_EQ(run.commands(), (std::vector<std::string>{"COMMAND"}));
  EXPECT_EQ(row_text(run.z.kit.screen(), 10), row_text(run.main_screen, 10));
}

TEST(UtilitiesPanelShift, HoldingShiftKeepsTheClockRunningUntilReleased) {
  PanelRun run;
  run.z.config.date_time_displayed = 'Y';
  run.hold_shift();
  run.terminal().pause_ms(3000);
  run.terminal().type_key(keys::kF10);
  run.terminal().type_text("q");
  run.release_shift();
  open_utilities_panel(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  // The 3000 ms pause moves the clock from 10:30:00 to 10:30:03; a clock that stood still while
  // Shift was held would miss these seconds.
  EXPECT_NE(row_text(run.seen[0], 23).find("10:30:03"), std::string::npos);
  EXPECT_TRUE(run.commands().empty());
}

TEST(UtilitiesPanelPassword, EveryKeyAsksAndARefusedOneIsDropped) {
  PanelRun run;
  run.z.config.use_password_for_quick_keys = 'Y';
  run.z.config.menu_choice_password = "secret";
  // Without the parameter prompt the password is the one question before F9 runs, so the script
  // needs no further Enter.
  run.z.config.f9_prompt_required = 'N';
  run.hold_shift();
  // Refused: the key is dropped and the panel stays.
  run.terminal().type_key(keys::shift_function_key(6));
  // Esc answers the password window that Shift+F6 opened, not the panel, which has to stay open
  // for the keys that follow.
  run.terminal().type_key(keys::kEsc);
  // Another key still asks first.
  run.terminal().type_text("x");
  // Taken while the password window raised by the x is open, which is how the test sees that a key
  // with no command asks too.
  run.terminal().type_key(keys::kF10);
  run.terminal().type_key(keys::kEsc);
  // Allowed: the key runs.
  run.terminal().type_key(keys::shift_function_key(9));
  run.terminal().type_text("secret");
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_text("k");  // the continue prompt
  run.release_shift();
  open_utilities_panel(run.z);
  ASSERT_EQ(run.seen.size(), 1u);
  EXPECT_NE(row_text(run.seen[0], 10, 25, 32).find(" Run Password? "), std::string::npos);
  // Shift+F6 was refused, so COMMAND must be missing from the list; the space at the end is where
  // typed text would follow.
  EXPECT_EQ(run.commands(), (std::vector<std::string>{"WP /N "}));
}

TEST(QuickKeyCommandLine, CommandOptionsAndTypedText) {
  struct Case {
    const char *command, *options, *typed, *line;
  };
  const Case cases[] = {
      {"WP", "", "MEMO", "WP MEMO"},
      {"WP", "/N", "MEMO", "WP /N MEMO"},
      {"WP", "/N", "", "WP /N "},
      {"", "", "", " "},  // starts nothing, but the command screen still shows
  };
  for (const Case& c : cases)
    EXPECT_EQ(quick_key_command_line(c.command, c.options, c.typed), c.line) << c.line;
}

TEST(QuickKeyPrompt, TheWindowWithItsDefaultParameters) {
  PanelRun run;
  // Each prompt uses up two keys: F10 takes its picture and Esc leaves it without running
  // anything, so two calls need four keys.
  run.terminal().type_key(keys::kF10);
  run.terminal().type_key(keys::kEsc);
  run.terminal().type_key(keys::kF10);
  run.terminal().type_key(keys::kEsc);
  run_quick_key(run.z, QuickKey::F9);
  run_quick_key(run.z, QuickKey::F10);
  ASSERT_EQ(run.seen.size(), 2u);
  // The frame has 78 cells between its corners and the title takes 11; the 67 left over split into
  // 33 before it and 34 after it.
  EXPECT_EQ(row_text(run.seen[0], 15, 0, 80),
            "\xC9" + std::string(33, '\xCD') + "[ Editor7 ]" + std::string(34, '\xCD') + "\xBB");
  EXPECT_TRUE(shows(run.seen[0], 17, 2, "Default Parameters:", kNormal));
  EXPECT_TRUE(shows(run.seen[0], 17, 23, "/N", kNormal));
  EXPECT_TRUE(shows(run.seen[0], 18, 2, std::string(76, ' '), kEnhanced));
  EXPECT_EQ(row_text(run.seen[0], 22, 0, 80), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(run.seen[0].at(16, 0).attr, kBorder);
  // The constructor sets no options for F10, so the prompt says so instead of showing an empty
  // value.
  EXPECT_TRUE(shows(run.seen[1], 17, 2, "No Default Parameters", kNormal));
  EXPECT_NE(row_text(run.seen[1], 15).find("[ Mail ]"), std::string::npos);
  EXPECT_TRUE(run.commands().empty());
}

// The whole script is queued first and the four calls below share it out: Enter and k, then the
// text with Enter and k, then F10, Enter and k, and at last Esc alone.
TEST(QuickKeyPrompt, EscRunsNothingEnterRunsAndTheTextIsSharedByBothKeys) {
  PanelRun run;
  // F9: Enter on the empty field runs command and options only.
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_text("k");
  // F9 again: "  memo  " typed, trimmed.
  run.terminal().type_text("  memo");
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_text("k");
  // F10 starts with the same text: Enter takes it.
  run.terminal().type_key(keys::kF10);
  run.terminal().type_key(keys::kEnter);
  run.terminal().type_text("k");
  // Esc runs nothing.
  run.terminal().type_key(keys::kEsc);
  run_quick_key(run.z, QuickKey::F9);
  run_quick_key(run.z, QuickKey::F9);
  run_quick_key(run.z, QuickKey::F10);
  run_quick_key(run.z, QuickKey::F10);
  // Four calls leave three lines, since the last ended with Esc. MAIL gets memo although it was
  // typed for F9.
  EXPECT_EQ(run.commands(), (std::vector<std::string>{"WP /N ", "WP /N memo", "MAIL memo"}));
  ASSERT_EQ(run.seen.size(), 1u);
  EXPECT_TRUE(shows(run.seen[0], 18, 2, "memo" + std::string(72, ' '), kEnhanced));
  // The text is stored without its leading spaces, and the final Esc has not emptied it.
  EXPECT_EQ(run.z.utilities.quick_key_parameters.str(), "memo");
  // An empty script shows that each call took just its own keys; one key too many or too few would
  // have shifted the calls after it.
  EXPECT_TRUE(run.terminal().script_empty());
}

TEST(QuickKeyPrompt, WithoutAPromptTheCommandRunsAtOnceWithTheCursorShown) {
  PanelRun run;
  run.z.config.f10_prompt_required = 'N';
  run.z.config.f10_command_options = "-a";
  // The k answers the continue prompt after the command. No Enter is queued, so a parameter prompt
  // would find no proper answer.
  run.terminal().type_text("k");
  run_quick_key(run.z, QuickKey::F10);
  EXPECT_EQ(run.commands(), (std::vector<std::string>{"MAIL -a "}));
  EXPECT_FALSE(run.z.kit.text_cursor_visible());
  EXPECT_TRUE(run.z.keyboard.has_hot_key(keys::kDown));
}

}  // namespace
}  // namespace zk
