/*
 * Opens a 25 by 80 window and leaves it open; dos_shell, for one, closes it itself.
 */
#include "utilities/command_screen.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"

namespace zk {

void open_command_screen(Zeltik& z, Attribute border_attr, Attribute text_attr) {
  open_window_or_die(z, 0, 0, 24, 79, BorderStyle::None, border_attr, text_attr);
  z.kit.set_cursor(0, 0);
}

}  // namespace zk
