#include "core/popup_preparation.h"

#include "core/hooks.h"
#include "core/window_shadow.h"
#include "core/zeltik.h"

namespace zk {

void prepare_popup(Zeltik& z) {
  add_window_shadow(z);
  remove_navigation_hot_keys(z);
  install_help_time_hook(z);
  hide_mouse_pointer(z);
  // A window too narrow for the text at that place just goes without it.
  z.kit.border_text(BorderEdge::Bottom, 15, " Press <ESC> to close help screen ",
                    z.colour(Colour::HelpWindowBorder));
}

}  // namespace zk
