#include "utilities/dos_shell.h"

#include "core/help_categories.h"
#include "core/run_command_line.h"
#include "core/zeltik.h"
#include "utilities/command_screen.h"
#include "utilities/utility_command_screen.h"

namespace zk {

void dos_shell(Zeltik& z) {
  const DialogScope scope(z, utility_scope(help::kDosShell));
  open_command_screen(z, 0, 7);
  z.kit.show_text_cursor();
  // The cleared screen first, then the note at its top-left, where the
  // shell's own output follows it.
  z.kit.present();
  z.kit.console_write("Type EXIT to return to ZELTIK...\n\n");
  run_command_line(z, "COMMAND");
  z.kit.close_window();
}

}  // namespace zk
