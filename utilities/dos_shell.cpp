#include "utilities/dos_shell.h"

#include "core/hooks.h"
#include "core/run_command_line.h"
#include "core/zeltik.h"
#include "utilities/command_screen.h"

namespace zk {

void dos_shell(Zeltik& z) {
  remove_navigation_hot_keys(z);
  open_command_screen(z, 0, 7);
  z.kit.show_text_cursor();
  // The cleared screen first, then the note at its top-left, where the
  // shell's own output follows it.
  z.kit.present();
  z.kit.console_write("Type EXIT to return to ZELTIK...\n\n");
  run_command_line(z, "COMMAND");
  z.kit.close_window();
  define_navigation_hot_keys(z);
  z.kit.hide_text_cursor();
}

}  // namespace zk
