#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/main_screen_hook.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/popup_preparation.h"
#include "core/window_shadow.h"
#include "core/zeltik.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"
#include "utilities/command_screen.h"
#include "utilities/continue_prompt.h"
#include "utilities/utilities_panel.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;

// The main screen with a mouse, driven by reports through the driver
// emulation and the main-screen hook, as the kit's wait would drive it.
struct MainScreenWithMouse : test::DirectRun {
  MainScreenWithMouse() : DirectRun(2) {
    // Choices that do nothing when run, so a second click can be seen in
    // the key it dispatched.
    for (MenuPage& page : z.book.pages) {
      for (Choice& choice : page.slots) choice.path = "";
    }
    session.terminal.set_has_mouse(true);
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
    draw_main_screen();
    show_mouse_pointer(z);
    install_main_screen_hook(z);
  }
  void report(int row, int col, std::uint8_t buttons) {
    session.platform.mouse.on_report(MouseReport{row, col, buttons, false});
    main_screen_hook(z);
  }
  // A click as a hand makes it: the press, the button held while the hook
  // goes on being called, and the release.
  void click(int row, int col, std::uint8_t button = 1) {
    report(row, col, button);
    session.clock.advance_ms(HeadlessTerminal::kClickHoldMs);
    main_screen_hook(z);
    report(row, col, 0);
  }
};

class MainScreenMouse : public testing::Test, public MainScreenWithMouse {};

struct Click {
  int row, col;
};

struct MouseCase {
  const char* what;
  std::vector<Click> clicks;
  int page, choice;  // afterwards
  int ran;           // the key dispatched by a second click, or 0
};

TEST(MainScreenMouseCases, ClicksSelectAndSecondClicksRun) {
  const MouseCase cases[] = {
      {"one click highlights choice 7", {{8, 70}}, 1, 7, 0},
      {"a second click on the same cell runs it", {{8, 70}, {8, 70}}, 1, 7, '7'},
      {"a click on the next cell only highlights again", {{8, 70}, {8, 71}}, 1, 7, 0},
      {"row 14 column 45 is choice 10", {{14, 45}}, 1, 10, 0},
      {"and runs as key 0", {{14, 45}, {14, 45}}, 1, 10, '0'},
      {"column 40 is the left column", {{10, 40}}, 1, 3, 0},
      {"a click on an empty row does nothing", {{7, 20}}, 1, 1, 0},
      {"Next turns the page", {{3, 6}}, 2, 1, 0},
      {"Prev turns the page back, wrapping", {{3, 14}}, 2, 1, 0},
      {"between the buttons nothing happens", {{3, 10}}, 1, 1, 0},
      // The Next click leaves the cell remembered but its digit -1: the next
      // click there dispatches nothing and forgets the cell.
      {"after Next the remembered cell only forgets itself", {{6, 10}, {3, 7}, {6, 10}}, 2, 1, -1},
      {"and a further click there highlights again", {{8, 10}, {3, 7}, {8, 10}, {8, 10}}, 2, 2, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MainScreenWithMouse run;
    run.z.main.last_key = 0;
    for (const Click& click : c.clicks) run.click(click.row, click.col);
    EXPECT_EQ(run.z.book.current_page, c.page);
    EXPECT_EQ(run.z.book.current_choice, c.choice);
    EXPECT_EQ(run.z.main.last_key, c.ran);
  }
}

TEST_F(MainScreenMouse, AfterAPageChangeByKeyTheRememberedCellRunsAtOnce) {
  click(12, 10);  // choice 4
  next_page(z);
  click(12, 10);
  EXPECT_EQ(z.book.current_page, 2);
  EXPECT_EQ(z.main.last_key, '4');
}

TEST_F(MainScreenMouse, HoldingTheButtonHandlesThePressOnce) {
  report(8, 70, 1);
  report(8, 70, 1);  // still held: the latch keeps the press from counting twice
  EXPECT_EQ(z.hooks.last_clicked_row, 8);
  EXPECT_EQ(z.main.last_key, 0);
  report(8, 70, 0);
  EXPECT_EQ(z.hooks.button_latch, ButtonLatch::Free);
  // A right press waits for the release before the Modify menu opens
  // (and Esc closes it again).
  session.terminal.mouse_at(8, 70, 0);
  session.terminal.type_key(keys::kEsc);
  report(8, 70, 2);
  EXPECT_TRUE(session.terminal.script_empty());
  EXPECT_EQ(session.platform.mouse.buttons(), 0);
  EXPECT_EQ(z.hooks.button_latch, ButtonLatch::RightHandled);
  report(8, 70, 0);
  EXPECT_EQ(z.hooks.button_latch, ButtonLatch::Free);
}

// A button already down when the hook is installed again went down for the
// dialog that has just closed: the hook waits for its release.
TEST_F(MainScreenMouse, AButtonHeldWhenTheHookComesBackWaitsForItsRelease) {
  for (const std::uint8_t held : {1, 2}) {
    SCOPED_TRACE(held);
    session.platform.mouse.on_report(MouseReport{10, 20, held, false});
    install_main_screen_hook(z);
    main_screen_hook(z);
    EXPECT_EQ(z.book.current_choice, 1);
    EXPECT_TRUE(session.terminal.script_empty());  // no Modify menu waited for a key
    report(10, 20, 0);
    EXPECT_EQ(z.hooks.button_latch, ButtonLatch::Free);
  }
  click(10, 20);
  EXPECT_EQ(z.book.current_choice, 3);
}

// A terminal that loses the right button's release must not leave the main
// screen deaf: a key, or another button, ends the wait for it.
TEST_F(MainScreenMouse, ALostReleaseEndsAtTheNextKeyOrButton) {
  // The right press, whose release never comes: the key ends the wait and
  // reaches the Modify menu, which it closes.
  session.terminal.type_key(keys::kEsc);
  report(8, 70, 2);
  EXPECT_EQ(z.hooks.button_latch, ButtonLatch::RightHandled);
  EXPECT_TRUE(session.terminal.script_empty());

  session.terminal.mouse_at(8, 10, 1);  // a left press instead of the release
  session.terminal.type_key(keys::kEsc);
  report(8, 70, 0);
  report(8, 70, 2);
  EXPECT_EQ(z.hooks.button_latch, ButtonLatch::RightHandled);
  EXPECT_EQ(session.platform.mouse.buttons(), 1);
  EXPECT_TRUE(session.terminal.script_empty());
}

TEST_F(MainScreenMouse, MovementRestartsTheBlankCountdown) {
  z.config.screen_blank_time = 60;
  report(10, 10, 0);
  const std::uint32_t before = z.hooks.blank_deadline;
  session.clock.advance_ms(5000);
  report(10, 10, 0);
  EXPECT_EQ(z.hooks.blank_deadline, before);
  report(10, 9, 0);  // one cell left
  EXPECT_EQ(z.hooks.blank_deadline, before + 5);
  session.clock.advance_ms(5000);
  report(11, 9, 0);  // one cell down
  EXPECT_EQ(z.hooks.blank_deadline, before + 10);
}

TEST_F(MainScreenMouse, ThePointerDisciplineSwitchesTheMouseMode) {
  EXPECT_TRUE(z.hooks.pointer.shown);
  EXPECT_TRUE(session.platform.mouse.pointer_shown());
  EXPECT_EQ(session.platform.keyboard.mouse_mode(), 2);
  session.platform.mouse.on_report(MouseReport{17, 33, 0, true});
  hide_mouse_pointer(z);
  EXPECT_FALSE(session.platform.mouse.pointer_shown());
  EXPECT_EQ(session.platform.keyboard.mouse_mode(), 3);
  EXPECT_EQ(z.hooks.pointer.row, 17);
  EXPECT_EQ(z.hooks.pointer.col, 33);
  session.platform.mouse.on_report(MouseReport{2, 2, 0, true});
  show_mouse_pointer(z);
  EXPECT_EQ(session.platform.mouse.row(), 17);
  EXPECT_EQ(session.platform.mouse.col(), 33);
  EXPECT_TRUE(z.hooks.pointer.shown);
}

TEST(MouseDriverEmulation, MotionCountersAreSixteenBitMickeys) {
  MouseDriver mouse;
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  EXPECT_EQ(mouse.row(), 12);
  EXPECT_EQ(mouse.col(), 40);
  mouse.on_report({12, 39, 0, true});
  auto [x, y] = mouse.read_motion();
  EXPECT_EQ(x, 65528);  // one cell left: -8 as an unsigned 16-bit count
  EXPECT_EQ(y, 0);
  mouse.on_report({14, 42, 0, true});
  std::tie(x, y) = mouse.read_motion();
  EXPECT_EQ(x, 24);
  EXPECT_EQ(y, 16);
  EXPECT_EQ(mouse.read_motion(), std::make_pair(std::uint16_t{0}, std::uint16_t{0}));
}

TEST(MouseDriverEmulation, ButtonsCountersAndRanges) {
  MouseDriver mouse;
  EXPECT_FALSE(mouse.reset());
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  mouse.on_report({5, 5, 1, false});
  mouse.on_report({5, 5, 3, false});
  mouse.on_report({5, 5, 0, false});
  EXPECT_EQ(mouse.presses(MouseDriver::kLeft), 1);
  EXPECT_EQ(mouse.presses(MouseDriver::kRight), 1);
  EXPECT_EQ(mouse.releases(MouseDriver::kLeft), 1);
  mouse.clear_counters();
  EXPECT_EQ(mouse.presses(MouseDriver::kLeft), 0);
  mouse.limit_rows(10, 20);
  mouse.limit_columns(30, 40);
  EXPECT_EQ(mouse.row(), 10);
  EXPECT_EQ(mouse.col(), 30);
  mouse.on_report({24, 79, 0, true});
  EXPECT_EQ(mouse.row(), 20);
  EXPECT_EQ(mouse.col(), 40);
}

TEST(ShiftFlags, ShiftFunctionKeyWaitingCountsAsShiftWhereNoneCanBeSeen) {
  test::Session session;
  Keyboard& keyboard = session.platform.keyboard;
  int hook_saw_shift = 0;
  keyboard.set_idle_hook([&] { hook_saw_shift += (keyboard.shift_flags() & 2) != 0; });
  session.terminal.type_key(keys::shift_function_key(3));
  session.terminal.type_text("x");
  EXPECT_EQ(keyboard.read_key(), keys::shift_function_key(3));
  EXPECT_GE(hook_saw_shift, 1);
  EXPECT_EQ(keyboard.shift_flags(), 0);
  session.terminal.set_shift_flags(1);
  EXPECT_EQ(keyboard.shift_flags(), 1);
}

class Popups : public testing::Test {
 protected:
  Popups() { z.config = test::test_config(); }
  test::Session session;
  ProgramState program{session.platform};
  Zeltik& z = program.z;
};

TEST_F(Popups, ShadowAtTheScreenEdgeStaysOnTheScreen) {
  z.kit.clear_screen(0x1E);
  ASSERT_NE(z.kit.open_window(20, 70, 24, 78, BorderStyle::Single, 0x4F, 0x4F), 0);
  add_window_shadow(z);
  EXPECT_EQ(z.kit.screen().at(21, 79).attr, 0x07);
  EXPECT_EQ(z.kit.screen().at(24, 79).attr, 0x07);
  EXPECT_EQ(z.kit.screen().at(20, 79).attr, 0x1E);
  z.kit.close_window();
  EXPECT_EQ(z.kit.screen().at(21, 79).attr, 0x1E);
}

TEST_F(Popups, PreparationTextOnlyOnWindowsWideEnough) {
  ASSERT_NE(z.kit.open_window(9, 25, 13, 56, BorderStyle::Single, 0x1D, 0x1E),
            0);  // the 32-column quit window
  const std::string bottom = row_text(z.kit.screen(), 13, 25, 32);
  prepare_popup(z);
  EXPECT_EQ(row_text(z.kit.screen(), 13, 25, 32), bottom);
  EXPECT_EQ(z.kit.screen().at(14, 57).attr, 0x07);  // shadow
  ASSERT_NE(z.kit.open_window(2, 8, 22, 71, BorderStyle::Double, 0x1B, 0x1C),
            0);  // the 64-column help window
  prepare_popup(z);
  EXPECT_TRUE(shows(z.kit.screen(), 22, 23, " Press <ESC> to close help screen ", 0x1B));
  EXPECT_FALSE(session.platform.keyboard.has_hot_key(keys::kDown));
}

TEST_F(Popups, ContinuePromptEndsOnAKeyOrAClickButNotOnMovement) {
  session.terminal.set_has_mouse(true);
  session.platform.mouse.set_available(true);
  session.platform.mouse.reset();
  struct Case {
    const char* what;
    std::function<void(HeadlessTerminal&)> input;
  };
  const Case cases[] = {
      {"a key", [](HeadlessTerminal& t) { t.type_text("q"); }},
      {"a left click", [](HeadlessTerminal& t) { t.click(5, 5, 1); }},
      {"a right click", [](HeadlessTerminal& t) { t.click(5, 5, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowHandle under = z.kit.active_window();
    open_command_screen(z, 0, 7);
    int hook_calls = 0;
    session.platform.keyboard.set_idle_hook([&] { ++hook_calls; });
    session.terminal.mouse_at(7, 7, 0);  // movement alone goes on waiting
    session.terminal.mouse_at(8, 9, 0);
    c.input(session.terminal);
    continue_prompt(z);
    // A click ends it at the press; its release is still to come.
    session.platform.keyboard.wait_for_buttons_released();
    EXPECT_TRUE(session.terminal.script_empty());
    EXPECT_EQ(z.kit.active_window(), under);
    EXPECT_EQ(hook_calls, 0);
  }
}

TEST_F(Popups, ContinuePromptBlinksOnTheLastRow) {
  open_command_screen(z, 0, 7);
  z.kit.print("output");
  session.terminal.type_text("x");
  // The window closes at the end; look at what the terminal showed while waiting.
  continue_prompt(z);
  EXPECT_TRUE(shows(session.terminal.screen(), 24, 0, " Press any key to continue... ", 0x1E | 0x80));
  EXPECT_TRUE(shows(session.terminal.screen(), 0, 0, "output", 7));
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

TEST(MouseDriverEmulation, ReportsBeyondTheScreenOnlyLetButtonsGo) {
  MouseDriver mouse;
  mouse.set_available(true);
  ASSERT_TRUE(mouse.reset());
  mouse.on_report({8, 100, 1, false});  // a press beyond column 79 of a wider terminal
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(mouse.presses(MouseDriver::kLeft), 0);
  EXPECT_EQ(mouse.col(), 40);
  mouse.on_report({8, 70, 1, false});
  mouse.on_report({30, 70, 0, false});  // released below row 24
  EXPECT_EQ(mouse.buttons(), 0);
  EXPECT_EQ(mouse.releases(MouseDriver::kLeft), 1);
  EXPECT_EQ(mouse.row(), 8);
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

using test::row_text;
using test::shows;

// A click that ends a dialog, a menu or a list belongs to it: the press
// still held when the main screen comes back, and its release, must not
// reach the main-screen hook. The whole program runs on a book of three
// pages whose choices are exit runs, so a leaked double click would end it.
struct ClickThatEnds {
  const char* what;
  std::function<void(HeadlessTerminal&)> script;
  int page, choice;  // shown afterwards
};

TEST(ClicksThatEndADialog, StayInTheDialogThatTookThem) {
  constexpr std::uint8_t kLeft = 1, kRight = 2;
  // The choose-page list of three pages: page 2's name on screen row 14.
  const auto page_two = [](HeadlessTerminal& t) { t.click(14, 30, kLeft); };
  const ClickThatEnds cases[] = {
      {"G, a right click leaves the page list",
       [](HeadlessTerminal& t) {
         t.type_text("g");
         t.click(12, 30, kRight);
       },
       1, 1},
      {"E, a right click leaves the choice editor",
       [](HeadlessTerminal& t) {
         t.type_text("e");
         t.click(12, 30, kRight);
       },
       1, 1},
      {"P, a right click leaves the page-name form",
       [](HeadlessTerminal& t) {
         t.type_text("p");
         t.click(19, 30, kRight);
       },
       1, 1},
      {"F1, a right click closes help",
       [](HeadlessTerminal& t) {
         t.type_key(keys::kF1);
         t.click(12, 30, kRight);
       },
       1, 1},
      {"a right click on the Modify bar closes it",
       [](HeadlessTerminal& t) {
         t.click(12, 30, kRight);
         t.click(1, 40, kRight);
       },
       1, 1},
      {"after a right click at row 10, a click on page 2's name",
       [&](HeadlessTerminal& t) {
         t.click(10, 20, kRight);
         t.type_key(keys::kEsc);
         t.type_text("g");
         page_two(t);
       },
       2, 1},
      {"a click on page 2's name over the cell clicked before",
       [&](HeadlessTerminal& t) {
         t.click(10, 20, kLeft);
         t.type_text("g");
         page_two(t);
       },
       2, 1},
      {"Go To Page in the Modify menu, then page 2's name",
       [&](HeadlessTerminal& t) {
         t.click(10, 20, kLeft);
         t.click(10, 20, kRight);
         t.click(1, 21, kLeft);  // Move
         t.click(7, 21, kLeft);  // Go To Page ?
         page_two(t);
       },
       2, 1},
      {"Next Page in the Modify menu over the cell clicked before",
       [](HeadlessTerminal& t) {
         t.click(10, 20, kLeft);
         t.click(10, 20, kRight);
         t.click(1, 21, kLeft);  // Move
         t.click(6, 21, kLeft);  // Next Page
       },
       2, 1},
      {"Cancel in the settings over the cell clicked before",
       [](HeadlessTerminal& t) {
         t.click(10, 20, kLeft);
         t.type_text("m");
         t.click(1, 72, kLeft);  // Quit
         t.click(4, 67, kLeft);  // Cancel
       },
       1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Session session;
    test::write_config(test::test_config());
    test::write_book(test::test_book(3), "ZELTIK.DAT");
    session.terminal.set_has_mouse(true);
    c.script(session.terminal);
    EXPECT_EQ(session.run(), std::nullopt) << "a leaked click ran a choice";
    EXPECT_TRUE(session.terminal.script_empty());
    const ScreenImage& screen = session.terminal.screen();
    EXPECT_EQ(row_text(screen, 3, 63, 15), " Menu " + std::to_string(c.page) + "  OF 3  ");
    EXPECT_TRUE(shows(screen, choice_row(c.choice) + 1, pointer_column(c.choice) + 1, "-\x10", 0x18));
    EXPECT_EQ(row_text(screen, 1).find("Modify"), std::string::npos) << "the Modify bar came up";
  }
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

// A press the kit has handed on is no longer waiting, however long the
// button stays down; a new press is.
TEST(KeyWaiting, AButtonHeldAfterItsPressWasReadIsNothingWaiting) {
  test::Session session;
  session.terminal.set_has_mouse(true);
  MouseDriver& mouse = session.platform.mouse;
  Keyboard& keyboard = session.platform.keyboard;
  mouse.set_available(true);
  mouse.reset();
  keyboard.set_mouse_mode(kPointerHiddenMode);
  session.terminal.click(5, 5);
  session.terminal.mouse_at(6, 6, 1);
  EXPECT_EQ(keyboard.read_key(), keys::kEnter);
  EXPECT_EQ(mouse.buttons(), 1);
  EXPECT_FALSE(keyboard.key_waiting());
  keyboard.await_input(1000);  // the hold
  keyboard.await_input(1000);  // the release
  keyboard.await_input(1000);  // the next press
  EXPECT_TRUE(keyboard.key_waiting());
  EXPECT_EQ(keyboard.read_key(), keys::kEnter);
}

// The utilities panel closes when Shift is let go, also while the button of
// a click it has read is still down.
TEST(KeyWaiting, TheUtilitiesPanelClosesWithShiftWhileAClickIsHeld) {
  test::DirectRun run(1);
  HeadlessTerminal& terminal = run.session.terminal;
  terminal.set_has_mouse(true);
  run.session.platform.mouse.set_available(true);
  run.session.platform.mouse.reset();
  const ScreenImage main_screen = run.draw_main_screen();
  show_mouse_pointer(run.z);
  terminal.set_shift_flags(kLeftShift);
  terminal.mouse_at(10, 40, 1);
  terminal.shift_state(0);
  terminal.pause_ms(HeadlessTerminal::kClickHoldMs);
  terminal.mouse_at(10, 40, 0);
  terminal.type_text("x");
  open_utilities_panel(run.z);
  EXPECT_EQ(row_text(run.z.kit.screen(), 10), row_text(main_screen, 10));
  EXPECT_EQ(run.session.platform.keyboard.read_key(), keys::key_for_char('x'));
}

}  // namespace
}  // namespace zk
