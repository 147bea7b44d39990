#include "core/popups.h"

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/zeltik.h"

namespace zk {

void add_window_shadow(Zeltik& z) { z.kit.add_shadow(7); }

void prepare_popup(Zeltik& z) {
  add_window_shadow(z);
  remove_navigation_hot_keys(z);
  install_help_time_hook(z);
  hide_mouse_pointer(z);
  // A window too narrow for the text at that place just goes without it.
  z.kit.border_text(BorderEdge::Bottom, 15, " Press <ESC> to close help screen ",
                    z.colour(Colour::HelpWindowBorder));
}

void open_command_screen(Zeltik& z, Attribute border_attr, Attribute text_attr) {
  open_window_or_die(z, 0, 0, 24, 79, BorderStyle::None, border_attr, text_attr);
  z.kit.set_cursor(0, 0);
}

void continue_prompt(Zeltik& z) {
  z.keyboard.clear_idle_hook();
  z.kit.print_at(24, 0, z.colour(Colour::InputWindowNormalText) | kBlink, " Press any key to continue... ");
  // The command's output stays in view above the prompt.
  z.kit.present_over_output();
  z.keyboard.discard_typeahead();
  z.keyboard.read_key_or_click();
  z.kit.close_window();
}

void run_command_line(Zeltik& z, const std::string& line) { z.platform.run_command_line(line); }

}  // namespace zk
