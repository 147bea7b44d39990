/*
 * Walks a command text once, character by character, and writes batch text for it, pausing at a #
 * to ask the user. A shell run then closes the batch, runs it and waits for a key before the
 * screen and directory are put back. The last character read stays in z.run, which is how one call
 * affects the next.
 */
#include "run/command_expansion.h"

#include "core/run_command_line.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "run/batch_file.h"
#include "run/directory_keeper.h"
#include "run/parameter_prompt.h"
#include "run/run_state.h"

namespace zk {
namespace {

// An answer is written as it was typed, but for its ; which still breaks
// the line.
void write_answer(BatchFile& batch, const std::string& answer) {
  // The view covers the single char c without a terminating null; write appends it at once, while
  // c still exists.
  for (char c : answer) batch.write(c == ';' ? std::string_view("\n") : std::string_view(&c, 1));
}

}  // namespace

void expand_command(Zeltik& z, BatchFile& batch, std::string& text, bool shell, bool menu_path) {
  WindowKit& kit = z.kit;
  kit.show_text_cursor();
  remember_directory(z);
  // A path ending in ~ leaves out the Menu Program Path expanded after it.
  if (z.run.last_expanded == '~') {
    // Cleared here, so one ~ leaves out one expansion and not the one after it.
    z.run.last_expanded = ' ';
    return;
  }
  text = std::string(trim_white_space(text));
  ScreenImage saved = kit.save_screen();
  kit.clear_screen(7);
  z.run.parameter_cancelled = false;

  for (std::size_t i = shell ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    z.run.last_expanded = c;
    switch (c) {
      case '#': {
        batch.write(" ");
        batch.create_on_disk();
        // The prompt opens over the menu, not the cleared screen; the image is then saved again
        // for the next # or the end.
        kit.restore_screen(saved);
        const std::string answer = parameter_prompt(z);
        saved = kit.save_screen();
        kit.clear_screen(7);
        z.keyboard.clear_idle_hook();
        write_answer(batch, answer);
        break;
      }
      case ';':
        batch.write("\n");
        break;
      case '~':
      case '^':
        break;
      default:
        batch.write(std::string_view(&c, 1));
        break;
    }
  }
  // With page 1 and choice 3 current, the line ends in the menu file's name and " 1 3".
  if (menu_path && is_yes(z.config.return_to_last_menu_choice)) {
    batch.write(
        format(" %s %d %d", z.book.menu_file_name.c_str(), z.book.current_page, z.book.current_choice));
  }
  batch.write("\n");
  if (!shell) return;

  batch.close();
  z.run.last_expanded = ' ';
  // After an Esc at a prompt the batch is written but not run.
  if (!z.run.parameter_cancelled) {
    run_command_line(z, "ECHO OFF");
    run_command_line(z, kBatchFileName);
    kit.console_write("\n\n   Press any key to continue!!");
    z.keyboard.discard_typeahead();
    z.keyboard.read_key_or_click();
    restore_directory(z);
  }
  kit.restore_screen(saved);
  kit.hide_text_cursor();
}

}  // namespace zk
