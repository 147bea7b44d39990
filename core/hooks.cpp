/*
 * Keeps the idle hook, hot keys, blank deadline and mouse pointer in step with the screen that is
 * up. The state they share is in z.hooks: the screen state steers the hooks and the highlight
 * keys, and the pointer record pairs each hide with a later show. When help closes, help_time_hook
 * hands the main screen back its hot keys, countdown, hook and pointer.
 */
#include "core/hooks.h"

#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/kit/kit_dates.h"

namespace zk {
namespace {

void move_highlight(Zeltik& z, int (*next)(int)) {
  // Right after help closes, a cursor key leaves the highlight where it is until the screen state
  // changes.
  if (z.hooks.screen_state == kHelpJustClosed) return;
  hide_mouse_pointer(z);
  // Must come before the change of choice, because remove_highlight reprints the name of the
  // current one.
  remove_highlight(z);
  z.book.current_choice = next(z.book.current_choice);
  highlight_current_choice(z);
  show_mouse_pointer(z);
}

// Up and down run through all ten choices and cross the columns: above 6 is 5, above 1 is 10.
int choice_above(int k) { return k == 1 ? 10 : k - 1; }
int choice_below(int k) { return k == 10 ? 1 : k + 1; }
// Left and right swap columns in the same row, wrapping at the edge: 3 gives 8 and 8 gives 3.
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
  // The sum is not wrapped at midnight: at second 86340 with a blank time of 300 the deadline is
  // 86640.
  z.hooks.blank_deadline =
      now + static_cast<std::uint32_t>(static_cast<std::int32_t>(z.config.screen_blank_time));
}

void show_date_and_time(Zeltik& z) {
  if (!is_yes(z.config.date_time_displayed)) return;
  // One clock reading serves both texts, so date and time belong to the same moment.
  const DateTime now = z.platform.clock.now();
  const Attribute attr = z.colour(Colour::DateAndTime);
  z.kit.print_absolute(23, 4, attr, date_text(now, 1));
  z.kit.print_absolute(23, 15, attr, time_text(now, 1));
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
    // The real state must be set aside before the marker replaces it: 0 is saved and -1 set, and a
    // further run of this hook would put 0 back.
    h.saved_screen_state = h.screen_state;
    h.screen_state = kHelpJustClosed;
  }
  if (h.screen_state == kMainScreen) show_date_and_time(z);
  if (main_window_on_top && h.screen_state == kBlankerScreen && z.hook_entries.blanker_tick) {
    z.keyboard.set_idle_hook([&z] { z.hook_entries.blanker_tick(z); });
  }
}

void install_help_time_hook(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { help_time_hook(z); });
}

void hide_mouse_pointer(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present() || !z.hooks.pointer.shown) return;
  // The position is recorded before the mouse starts to stand in for keys. A second hide returns
  // above, so it cannot overwrite the record that show_mouse_pointer restores.
  z.hooks.pointer = {.shown = false, .row = mouse.row(), .col = mouse.col()};
  mouse.hide_pointer();
  z.keyboard.set_mouse_mode(kPointerHiddenMode);
}

void show_mouse_pointer(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present() || z.hooks.pointer.shown) return;
  mouse.set_position(z.hooks.pointer.row, z.hooks.pointer.col);
  mouse.show_pointer();
  z.keyboard.set_mouse_mode(kPointerShownMode);
  z.hooks.pointer.shown = true;
}

void wait_for_mouse_buttons_released(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present()) return;
  mouse.clear_counters();
  z.keyboard.wait_for_buttons_released();
}

void install_main_screen_hook(Zeltik& z) {
  // A button still down now went down for what had the screen before (a
  // dialog, menu or list that a click ended): that press and its release
  // are its own, so the hook takes the press as handled and acts on the
  // buttons again only once they have all been released.
  const std::uint8_t held = z.platform.mouse.buttons();
  // A latch already set is left alone; with both buttons down the left one decides.
  if (held != 0 && z.hooks.button_latch == ButtonLatch::Free) {
    z.hooks.button_latch =
        (held & MouseDriver::kLeftBit) ? ButtonLatch::LeftHandled : ButtonLatch::RightHandled;
  }
  z.keyboard.set_idle_hook([&z] { z.hook_entries.main_screen(z); });
}

void install_clock_hook(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { clock_hook(z); });
}

void define_navigation_hot_keys(Zeltik& z) {
  for (const NavigationKey& nav : kNavigationKeys) {
    // The handler copies the action but holds z by reference, so z must outlive the hot keys.
    z.keyboard.set_hot_key(nav.key, [&z, action = nav.action] { action(z); });
  }
}

void remove_navigation_hot_keys(Zeltik& z) {
  for (const NavigationKey& nav : kNavigationKeys) z.keyboard.remove_hot_key(nav.key);
  // Alt+Q is not in the table, so it needs its own removal, and define_navigation_hot_keys does
  // not bind it again.
  z.keyboard.remove_hot_key(keys::kAltQ);
}

}  // namespace zk
