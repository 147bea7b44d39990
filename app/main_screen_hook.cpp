#include "app/main_screen_hook.h"

#include <optional>

#include "app/main_loop.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "editor/modify_menu.h"
#include "platform/kit/kit_dates.h"
#include "run/screen_blanker.h"
#include "utilities/utilities_panel.h"

namespace zk {
namespace {

// The prompt's answer cell, where the cursor rests on the main screen.
constexpr int kPromptRow = 22;
// wait_for_main_key() sets the cursor to the same cell with literal numbers, so both places must
// change together.
constexpr int kPromptCol = 44;

// The choice under a clicked cell, none off the choice rows: rows 6 to 14
// in steps of two, the right column beyond column 40.
std::optional<int> clicked_choice(int row, int col) {
  if (row < 6 || row > 14 || row % 2 != 0) return std::nullopt;
  const int choice = 1 + (row - 6) / 2;
  return col > 40 ? choice + 5 : choice;
}

// The key that runs a choice: its digit, 0 for choice 10.
int choice_key(int choice) { return '0' + choice % 10; }

void handle_left_click(Zeltik& z, int row, int col) {
  HookState& h = z.hooks;
  if (row == 3) {
    if (col >= 6 && col <= 9) next_page(z);
    if (col >= 11 && col <= 14) previous_page(z);
  }
  if (row == h.last_clicked_row && col == h.last_clicked_col) {
    // A second click on the same cell runs the choice remembered for it.
    // After a click on no choice there is nothing to run.
    const std::optional<int> choice = h.last_clicked_choice;
    const int key = choice ? choice_key(*choice) : -1;
    z.main.last_key = key;
    h.last_clicked_row = 0;
    hide_mouse_pointer(z);
    if (choice) dispatch_key(z, key);
    show_mouse_pointer(z);
    define_navigation_hot_keys(z);
    highlight_current_choice(z);
    z.kit.hide_text_cursor();
    install_main_screen_hook(z);
    return;
  }
  h.last_clicked_choice = clicked_choice(row, col);
  if (!h.last_clicked_choice) return;
  remove_highlight(z);
  z.book.current_choice = *h.last_clicked_choice;
  highlight_current_choice(z);
  h.last_clicked_row = row;
  h.last_clicked_col = col;
}

void handle_mouse(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  const auto [mickeys_x, mickeys_y] = mouse.read_motion();
  if (mickeys_x / MouseDriver::kMickeysPerCell > 0 || mickeys_y / MouseDriver::kMickeysPerCell > 0) {
    restart_blank_countdown(z);
  }
  const std::uint8_t buttons = mouse.buttons();
  const int row = mouse.row(), col = mouse.col();
  HookState& h = z.hooks;
  if (buttons == 0) h.button_latch = ButtonLatch::Free;
  if (buttons == MouseDriver::kRightBit && h.button_latch == ButtonLatch::Free) {
    wait_for_mouse_buttons_released(z);
    open_modify_menu(z);
    h.button_latch = ButtonLatch::RightHandled;
  }
  if (buttons != MouseDriver::kLeftBit || h.button_latch != ButtonLatch::Free) return;
  h.button_latch = ButtonLatch::LeftHandled;
  handle_left_click(z, row, col);
}

}  // namespace

void main_screen_hook(Zeltik& z) {
  z.hooks.screen_state = kMainScreen;
  z.kit.set_cursor(kPromptRow, kPromptCol);
  const std::uint32_t now = seconds_of_day(z.platform.clock.now());
  if (now > z.hooks.blank_deadline && is_yes(z.config.screen_be_blanked)) blank_screen(z);
  show_date_and_time(z);
  if (z.keyboard.shift_flags() & (kRightShift | kLeftShift)) {
    open_utilities_panel(z);
    restart_blank_countdown(z);
  }
  // Set again because the steps above may have left another colour or cursor position.
  z.kit.set_text_attr(z.colour(Colour::ChoicePrompt));
  z.kit.set_cursor(kPromptRow, kPromptCol);
  if (z.platform.mouse.present()) handle_mouse(z);
}

}  // namespace zk
