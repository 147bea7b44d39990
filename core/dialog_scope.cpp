#include "core/dialog_scope.h"

#include <exception>

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/popups.h"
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
  if (!setup.own_window) return;

  const Attribute border = setup.fixed_border_attr.value_or(z.colour(setup.border_colour));
  const Attribute inside = setup.fixed_inside_attr.value_or(z.colour(setup.inside_colour));
  window_ =
      open_window_or_die(z, setup.top, setup.left, setup.bottom, setup.right, setup.border, border, inside);
  if (setup.dress == DialogDress::Shadow) add_window_shadow(z);
  if (setup.dress == DialogDress::Popup) prepare_popup(z);
  if (!setup.title.empty()) z.kit.set_title(setup.title, TitleAlign::Centre, border);
}

DialogScope::~DialogScope() {
  if (std::uncaught_exceptions() > exceptions_at_open_) return;
  close();
}

void DialogScope::close() {
  if (!open_) return;
  open_ = false;
  if (setup_.own_window) z_.kit.close_window();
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
