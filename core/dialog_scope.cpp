/*
 * Applies a dialog's setup to the shared hooks, keyboard, mouse and help state on construction,
 * and takes it back in close from a private copy of that setup. The old screen state and help
 * category are saved before they are overwritten, so nested scopes must close in reverse order.
 * With DialogEnd::InCaller, a changed idle hook, a hidden pointer or removed hot keys stay as the
 * constructor left them.
 */
#include "core/dialog_scope.h"

#include <exception>

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/popup_preparation.h"
#include "core/window_shadow.h"
#include "core/zeltik.h"
#include "platform/terminal/screen_image.h"

namespace zk {

DialogScope::DialogScope(Zeltik& z, const DialogSetup& setup)
    : z_(z), setup_(setup), exceptions_at_open_(std::uncaught_exceptions()) {
  saved_screen_state_ = z.hooks.screen_state;
  if (setup.screen_state) z.hooks.screen_state = *setup.screen_state;
  if (setup.hide_pointer) hide_mouse_pointer(z);
  if (setup.remove_hot_keys) remove_navigation_hot_keys(z);
  if (setup.pointer_range) limit_pointer(*setup.pointer_range);
  if (setup.show_text_cursor) z.kit.show_text_cursor();
  if (setup.hook == DialogHook::Clock) install_clock_hook(z);
  if (setup.hook == DialogHook::None) z.keyboard.clear_idle_hook();
  open_ = true;
  saved_help_category_ = z.platform.help.category();
  if (setup.own_window) open_own_window();
  if (setup.help_category != 0) z.platform.help.set_category(setup.help_category);
}

void DialogScope::open_own_window() {
  const DialogSetup& s = setup_;
  // A fixed attribute wins; the colour table is the fallback.
  const Attribute border = s.fixed_border_attr.value_or(z_.colour(s.border_colour));
  const Attribute inside = s.fixed_inside_attr.value_or(z_.colour(s.inside_colour));
  window_ = open_window_or_die(z_, s.top, s.left, s.bottom, s.right, s.border, border, inside);
  if (s.dress == DialogDress::Shadow) add_window_shadow(z_);
  if (s.dress == DialogDress::Popup) prepare_popup(z_);
  if (!s.title.empty()) z_.kit.set_title(s.title, TitleAlign::Centre, border);
}

DialogScope::~DialogScope() {
  // Compares with the count at opening, not with zero, so a scope opened while an exception is
  // already unwinding still closes: opened at 1 it closes at 1 and skips at 2.
  if (std::uncaught_exceptions() > exceptions_at_open_) return;
  close();
}

void DialogScope::close() {
  if (!open_) return;
  open_ = false;
  // The call takes no handle, so windows opened over the dialog's own must be closed before this.
  if (setup_.own_window) z_.kit.close_window();
  if (setup_.help_category != 0) z_.platform.help.set_category(saved_help_category_);
  if (setup_.screen_state) z_.hooks.screen_state = saved_screen_state_;
  if (setup_.pointer_range) limit_pointer({0, 0, kScreenRows - 1, kScreenCols - 1});
  if (setup_.end == DialogEnd::MainScreen) {
    install_main_screen_hook(z_);
    define_navigation_hot_keys(z_);
    restart_blank_countdown(z_);
    show_mouse_pointer(z_);
  }
  if (setup_.end == DialogEnd::UtilitiesPanel) {
    define_navigation_hot_keys(z_);
    z_.kit.hide_text_cursor();
  }
}

void DialogScope::limit_pointer(const PointerRange& range) {
  MouseDriver& mouse = z_.platform.mouse;
  if (!mouse.present()) return;
  mouse.limit_rows(range.top, range.bottom);
  mouse.limit_columns(range.left, range.right);
}

}  // namespace zk
