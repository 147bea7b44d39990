#include "utilities/continue_prompt.h"

#include "core/zeltik.h"

namespace zk {

void continue_prompt(Zeltik& z) {
  z.keyboard.clear_idle_hook();
  z.kit.print_at(24, 0, z.colour(Colour::InputWindowNormalText) | kBlink, " Press any key to continue... ");
  // The command's output stays in view above the prompt.
  z.kit.present_over_output();
  z.keyboard.discard_typeahead();
  z.keyboard.read_key_or_click();
  z.kit.close_window();
}

}  // namespace zk
