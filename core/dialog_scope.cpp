#include "core/dialog_scope.h"

#include <exception>

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/popup_preparation.h"
#include "core/window_shadow.h"
#include "core/zeltik.h"

namespace zk {

DialogScope::DialogScope(Zeltik& z, const DialogSetup& setup)
    : z_(z), setup_(setup), exceptions_at_open_(std::uncaught_exceptions()) {
  saved_screen_state_ = z.hooks.screen_state;
  if (setup.screen_state) z.hooks.screen_state = *setup.screen_state;
  if (setup.hide_pointer) hide_mouse_pointer(z);
  if (setup.remove_hot_keys) remove_navigation_hot_keys(z);
  if (setup.hook == DialogHook::Clock) install_clock_hook(z);
  if (setup.hook == DialogHook::None) z.keyboard.clear_idle_hook();

  const Attribute border = setup.fixed_border_attr.value_or(z.colour(setup.border_colour));
  const Attribute inside = setup.fixed_inside_attr.value_or(z.colour(setup.inside_colour));
  window_ =
      open_window_or_die(z, setup.top, setup.left, setup.bottom, setup.right, setup.border, border, inside);
  open_ = true;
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
  z_.kit.close_window();
  if (setup_.screen_state) z_.hooks.screen_state = saved_screen_state_;
  if (setup_.end == DialogEnd::MainScreen) {
    install_main_screen_hook(z_);
    define_navigation_hot_keys(z_);
    restart_blank_countdown(z_);
    show_mouse_pointer(z_);
  }
}

}  // namespace zk
