#include "core/dialog_scope.h"

#include <exception>

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/popups.h"
#include "core/zeltik.h"

namespace zk {

DialogScope::DialogScope(Zeltik& z, const DialogSpec& spec)
    : z_(z), spec_(spec), exceptions_at_open_(std::uncaught_exceptions()) {
  saved_screen_state_ = z.hooks.screen_state;
  if (spec.screen_state) z.hooks.screen_state = *spec.screen_state;
  if (spec.hide_pointer) hide_mouse_pointer(z);
  if (spec.remove_hot_keys) remove_navigation_hot_keys(z);
  if (spec.hook == DialogHook::Clock) install_clock_hook(z);
  if (spec.hook == DialogHook::None) z.keyboard.clear_idle_hook();

  const Attribute border = spec.fixed_border_attr.value_or(z.colour(spec.border_colour));
  const Attribute inside = spec.fixed_inside_attr.value_or(z.colour(spec.inside_colour));
  window_ = open_window_or_die(z, spec.top, spec.left, spec.bottom, spec.right, spec.border, border, inside);
  open_ = true;
  if (spec.dress == DialogDress::Shadow) add_window_shadow(z);
  if (spec.dress == DialogDress::Popup) prepare_popup(z);
  if (!spec.title.empty()) z.kit.set_title(spec.title, TitleAlign::Centre, border);
}

DialogScope::~DialogScope() {
  if (std::uncaught_exceptions() > exceptions_at_open_) return;
  close();
}

void DialogScope::close() {
  if (!open_) return;
  open_ = false;
  z_.kit.close_window();
  if (spec_.screen_state) z_.hooks.screen_state = saved_screen_state_;
  if (spec_.end == DialogEnd::MainScreen) {
    install_main_screen_hook(z_);
    define_navigation_hot_keys(z_);
    restart_blank_countdown(z_);
    show_mouse_pointer(z_);
  }
}

}  // namespace zk
