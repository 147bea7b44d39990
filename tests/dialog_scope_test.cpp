/*
 * Checks that a dialog's scope object changes the window, hot keys, mouse pointer, text cursor and
 * idle hook as its options ask, and on leaving puts back what its end option calls for. The tests
 * share a fixture with the main screen ready for a dialog. They look at the state inside the
 * braces and mostly again after them, because the scope's destructor does the closing. When the
 * program ends by an exception, nothing is put back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/dialog_scope.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/kit/program_exit.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

// The main screen with a mouse, its pointer shown and its hot keys defined,
// as a dialog finds it when the main screen's wait opens it.
struct MainScreenWaiting : testing::Test, test::DirectRun {
  MainScreenWaiting() {
    session.terminal.set_has_mouse(true);
    session.platform.mouse.set_available(true);
    session.platform.mouse.reset();
    draw_main_screen();
    show_mouse_pointer(z);
    define_navigation_hot_keys(z);
    // Counts its runs, so that a test can tell that the main screen's own idle hook is the one
    // installed.
    z.hook_entries.main_screen = [](Zeltik& zeltik) { ++zeltik.hooks.blank_count; };
  }
  Keyboard& keyboard() { return session.platform.keyboard; }
  bool pointer_shown() const { return z.hooks.pointer.shown; }
};

TEST_F(MainScreenWaiting, APopupTakesTheMainScreenAndGivesItBack) {
  const ScreenImage before = z.kit.screen();
  // Cleared so that a value above 0 afterwards shows that it was set anew.
  z.hooks.blank_deadline = 0;
  {
    // Neither hide_pointer nor remove_hot_keys is given, yet the pointer and the hot keys go: the
    // other options bring that about.
    DialogScope dialog(z, {.top = 9,
                           .left = 25,
                           .bottom = 13,
                           .right = 56,
                           .title = " Sure? ",
                           .screen_state = kSettingsScreen,
                           .dress = DialogDress::Popup,
                           .end = DialogEnd::MainScreen});
    EXPECT_EQ(z.hooks.screen_state, kSettingsScreen);
    EXPECT_FALSE(pointer_shown());
    EXPECT_FALSE(keyboard().has_hot_key(keys::kDown));
    EXPECT_EQ(row_text(z.kit.screen(), 9, 37, 7), " Sure? ");
    // One row below the window and two columns to its right: 13 + 1 and 56 + 2.
    EXPECT_EQ(z.kit.screen().at(14, 58).attr, 0x07);  // the shadow
  }
  EXPECT_EQ(z.kit.screen(), before);
  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
  EXPECT_TRUE(pointer_shown());
  EXPECT_TRUE(keyboard().has_hot_key(keys::kDown));
  EXPECT_GT(z.hooks.blank_deadline, 0u);
  // The idle hook is the main screen's again.
  ASSERT_TRUE(keyboard().has_idle_hook());
  // Asking for a key runs the idle hook once, which the count then shows.
  EXPECT_FALSE(keyboard().key_waiting());
  EXPECT_EQ(z.hooks.blank_count, 1);
}

TEST_F(MainScreenWaiting, ADialogThatReturnsToItsCallerLeavesTheHooksAsItSetThem) {
  {
    // No end is given, so leaving removes the window but brings back neither the hot keys nor the
    // idle hook.
    DialogScope dialog(z, {.top = 18,
                           .left = 1,
                           .bottom = 20,
                           .right = 78,
                           .border = BorderStyle::DoubleVertical,
                           .remove_hot_keys = true,
                           .hook = DialogHook::None});
    EXPECT_TRUE(pointer_shown());  // not asked to hide it
    EXPECT_FALSE(keyboard().has_idle_hook());
    dialog.close();
    dialog.close();  // once only: the main window stays
  }
  EXPECT_EQ(z.kit.active_window(), z.screen.reference_window);
  EXPECT_FALSE(keyboard().has_hot_key(keys::kDown));
  EXPECT_FALSE(keyboard().has_idle_hook());
}

TEST_F(MainScreenWaiting, AUtilitysScopeHasNoWindowAndGivesThePanelItsKeysBack) {
  MouseDriver& mouse = session.platform.mouse;
  // The driver keeps the pointer within its range, so sending it to a corner of the screen and
  // reading it back shows the range's edge: 0, 0 lands at 11, 31.
  const auto lands_at = [&mouse](int row, int col) {
    mouse.set_position(row, col);
    return std::pair(mouse.row(), mouse.col());
  };
  const WindowHandle before = z.kit.active_window();
  {
    const DialogScope scope(z,
                            {.own_window = false,
                             .remove_hot_keys = true,
                             .show_text_cursor = true,
                             .pointer_range = PointerRange{.top = 11, .left = 31, .bottom = 18, .right = 49},
                             .end = DialogEnd::UtilitiesPanel});
    EXPECT_EQ(z.kit.active_window(), before);
    EXPECT_FALSE(keyboard().has_hot_key(keys::kDown));
    EXPECT_TRUE(z.kit.text_cursor_visible());
    EXPECT_EQ(lands_at(0, 0), std::pair(11, 31));
    EXPECT_EQ(lands_at(24, 79), std::pair(18, 49));
  }
  EXPECT_EQ(z.kit.active_window(), before);
  EXPECT_TRUE(keyboard().has_hot_key(keys::kDown));
  EXPECT_FALSE(z.kit.text_cursor_visible());
  EXPECT_EQ(lands_at(0, 0), std::pair(0, 0));
  EXPECT_EQ(lands_at(24, 79), std::pair(24, 79));
}

TEST_F(MainScreenWaiting, TheProgramEndingInsideADialogClosesNothing) {
  // Kept outside the try block, as the dialog itself is gone when its window is compared.
  WindowHandle opened = 0;
  try {
    DialogScope dialog(z, {.top = 9,
                           .left = 25,
                           .bottom = 13,
                           .right = 56,
                           .hide_pointer = true,
                           .end = DialogEnd::MainScreen});
    opened = dialog.window();
    throw ProgramExit{0};
  } catch (const ProgramExit&) {
  }
  // Unwinding has run the destructor by now, yet the dialog's window is still the active one and
  // the pointer still hidden.
  EXPECT_EQ(z.kit.active_window(), opened);
  EXPECT_FALSE(pointer_shown());
}

}  // namespace
}  // namespace zk
