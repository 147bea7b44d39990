/*
 * Takes a choice from the key to its end: a blank one is left alone, a % path switches menus, and
 * the rest become a batch. The password comes before any expansion, so a refusal leaves a batch
 * with its first line only.
 */
#include "run/choice_runner.h"

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "run/access_check.h"
#include "run/batch_file.h"
#include "run/command_expansion.h"
#include "run/menu_switch.h"

namespace zk {

void run_current_choice(Zeltik& z, int key) {
  if (key >= '0' && key <= '9') {
    remove_highlight(z);
    z.book.current_choice = key == '0' ? 10 : key - '0';
    highlight_current_choice(z);
    hide_mouse_pointer(z);
  }
  Choice& choice = z.book.current();
  if (choice.name.view().starts_with("       ") || choice.path.empty()) return;
  if (choice.path[0] == '%') {
    menu_switch(z, choice.path.str());
    return;
  }

  BatchFile batch(z, "ECHO OFF");
  const bool shell = choice.path[0] == '@';
  // access_check decides the same way just below; asking here first puts the file on disk before
  // the prompt opens.
  if (access_asks(z, AccessKind::Run)) batch.create_on_disk();
  if (access_check(z, AccessKind::Run) == kAccessRefused) {
    batch.close();
    return;
  }
  // The expansion trims the text it is given, the menu book's copy too.
  std::string path = choice.path.str();
  expand_command(z, batch, path, shell, false);
  choice.path = path;
  // expand_command has already closed the batch and dealt with the shell run.
  if (shell) return;

  std::string menu_program_path = z.config.menu_program_path.str();
  expand_command(z, batch, menu_program_path, false, true);
  z.config.menu_program_path = menu_program_path;
  batch.close();
  orderly_end(z);
}

}  // namespace zk
