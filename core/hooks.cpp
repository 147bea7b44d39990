#include "core/hooks.h"

#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/kit_dates.h"
#include "core/main_loop.h"
#include "editor/modify_menu.h"
#include "run/screen_blanker.h"
#include "utilities/utilities_panel.h"

namespace zk {
namespace {

// The prompt's answer cell, where the cursor rests on the main screen.
constexpr int kPromptRow = 22;
constexpr int kPromptCol = 44;
// The pointer-row value that marks the mouse pointer as shown.
constexpr int kPointerShown = 99;

void move_highlight(Zeltik& z, int (*next)(int)) {
  if (z.hooks.screen_state == kHelpJustClosed) return;
  hide_mouse_pointer(z);
  remove_highlight(z);
  z.book.current_choice = next(z.book.current_choice);
  highlight_current_choice(z);
  show_mouse_pointer(z);
}

int choice_above(int k) { return k == 1 ? 10 : k - 1; }
int choice_below(int k) { return k == 10 ? 1 : k + 1; }
int choice_left(int k) { return k - 5 <= 0 ? k + 5 : k - 5; }
int choice_right(int k) { return k + 5 > 10 ? k - 5 : k + 5; }

struct NavigationKey {
  keys::Key key;
  void (*action)(Zeltik&);
};

const NavigationKey kNavigationKeys[] = {
    {keys::kUp, [](Zeltik& z) { move_highlight(z, choice_above); }},
    {keys::kDown, [](Zeltik& z) { move_highlight(z, choice_below); }},
    {keys::kLeft, [](Zeltik& z) { move_highlight(z, choice_left); }},
    {keys::kRight, [](Zeltik& z) { move_highlight(z, choice_right); }},
    {keys::kPgUp, previous_page},
    {keys::kPgDn, next_page},
    {keys::kCtrlHome, first_page},
    {keys::kCtrlEnd, last_page},
};

}  // namespace

void restart_blank_countdown(Zeltik& z) {
  const std::uint32_t now = seconds_of_day(z.platform.clock.now());
  z.hooks.blank_deadline =
      now + static_cast<std::uint32_t>(static_cast<std::int32_t>(z.config.screen_blank_time));
}

void show_date_and_time(Zeltik& z) {
  if (!is_yes(z.config.date_time_displayed)) return;
  const DateTime now = z.platform.clock.now();
  const Attribute attr = z.colour(Colour::DateAndTime);
  z.kit.print_absolute(23, 4, attr, date_text(now, 1));
  z.kit.print_absolute(23, 15, attr, time_text(now, 1));
}

namespace {

// The digit key of the choice under a clicked cell, or -1 off the choice
// rows: rows 6 to 14 in steps of two, the right column beyond column 40.
int clicked_digit(int row, int col) {
  if (row < 6 || row > 14 || row % 2 != 0) return -1;
  int digit = '1' + (row - 6) / 2;
  if (col > 40) digit += 5;
  return digit;
}

void handle_left_click(Zeltik& z, int row, int col) {
  HookState& h = z.hooks;
  if (row == 3) {
    if (col >= 6 && col <= 9) next_page(z);
    if (col >= 11 && col <= 14) previous_page(z);
  }
  if (row == h.last_clicked_row && col == h.last_clicked_col) {
    // A second click on the same cell runs the choice remembered for it.
    z.main.last_key = h.last_clicked_digit == ':' ? '0' : h.last_clicked_digit;
    h.last_clicked_row = 0;
    hide_mouse_pointer(z);
    if (z.main.last_key != -1) dispatch_key(z);
    show_mouse_pointer(z);
    define_navigation_hot_keys(z);
    highlight_current_choice(z);
    z.kit.hide_text_cursor();
    install_main_screen_hook(z);
    return;
  }
  h.last_clicked_digit = -1;
  const int digit = clicked_digit(row, col);
  if (digit < 0) return;
  h.last_clicked_digit = digit;
  remove_highlight(z);
  z.book.current_choice = digit == ':' ? 10 : digit - '0';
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
  if (buttons == 0) h.button_latch = 0;
  if (buttons == 2 && h.button_latch == 0) {
    wait_for_mouse_buttons_released(z);
    open_modify_menu(z);
    h.button_latch = 2;
  }
  if (buttons != 1 || h.button_latch != 0) return;
  h.button_latch = 1;
  handle_left_click(z, row, col);
}

}  // namespace

void main_screen_hook(Zeltik& z) {
  z.hooks.screen_state = kMainScreen;
  z.kit.set_cursor(kPromptRow, kPromptCol);
  const std::uint32_t now = seconds_of_day(z.platform.clock.now());
  if (now > z.hooks.blank_deadline && is_yes(z.config.screen_be_blanked)) blank_screen(z);
  show_date_and_time(z);
  if (z.keyboard.shift_flags() & 0x03) {
    open_utilities_panel(z);
    restart_blank_countdown(z);
  }
  z.kit.set_text_attr(z.colour(Colour::ChoicePrompt));
  z.kit.set_cursor(kPromptRow, kPromptCol);
  if (z.platform.mouse.present()) handle_mouse(z);
}

void clock_hook(Zeltik& z) { show_date_and_time(z); }

void help_time_hook(Zeltik& z) {
  HookState& h = z.hooks;
  if (h.screen_state == kHelpJustClosed) h.screen_state = h.saved_screen_state;
  const bool main_window_on_top = z.kit.active_window() == z.screen.reference_window;
  if (main_window_on_top) {
    define_navigation_hot_keys(z);
    restart_blank_countdown(z);
    install_main_screen_hook(z);
    show_mouse_pointer(z);
    h.saved_screen_state = h.screen_state;
    h.screen_state = kHelpJustClosed;
  }
  if (h.screen_state == kMainScreen) show_date_and_time(z);
  if (main_window_on_top && h.screen_state == kBlankerScreen) install_blanker_tick(z);
}

void install_help_time_hook(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { help_time_hook(z); });
}

void hide_mouse_pointer(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present() || z.hooks.pointer_row != kPointerShown) return;
  z.hooks.pointer_row = mouse.row();
  z.hooks.pointer_col = mouse.col();
  mouse.hide_pointer();
  z.keyboard.set_mouse_mode(3);
}

void show_mouse_pointer(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present() || z.hooks.pointer_row == kPointerShown) return;
  mouse.set_position(z.hooks.pointer_row, z.hooks.pointer_col);
  mouse.show_pointer();
  z.keyboard.set_mouse_mode(2);
  z.hooks.pointer_row = kPointerShown;
}

void wait_for_mouse_buttons_released(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present()) return;
  mouse.clear_counters();
  z.keyboard.wait_for_buttons_released();
}

void install_main_screen_hook(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { main_screen_hook(z); });
}

void install_clock_hook(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { clock_hook(z); });
}

void define_navigation_hot_keys(Zeltik& z) {
  for (const NavigationKey& nav : kNavigationKeys) {
    z.keyboard.set_hot_key(nav.key, [&z, action = nav.action] { action(z); });
  }
}

void remove_navigation_hot_keys(Zeltik& z) {
  for (const NavigationKey& nav : kNavigationKeys) z.keyboard.remove_hot_key(nav.key);
  z.keyboard.remove_hot_key(keys::kAltQ);
}

}  // namespace zk
