/*
 * Runs a utility's command line on a screen of its own, with the dialog scope set up first and the
 * line obtained through a callback where the utility has to ask for it.
 */
#include "utilities/utility_command_screen.h"

#include "core/run_command_line.h"
#include "core/zeltik.h"
#include "utilities/command_screen.h"
#include "utilities/continue_prompt.h"

namespace zk {

void run_on_command_screen(Zeltik& z, const std::string& line, CommandScreenColours colours,
                           AfterCommand after, CursorWhileRunning cursor) {
  if (colours == CommandScreenColours::InputWindow) {
    open_command_screen(z, z.colour(Colour::InputWindowBorder), z.colour(Colour::InputWindowNormalText));
  } else {
    open_command_screen(z, 0, 7);
  }
  if (cursor == CursorWhileRunning::Shown) z.kit.show_text_cursor();
  run_command_line(z, line);
  // Comes before either ending, so the prompt too starts with the cursor hidden again.
  if (cursor == CursorWhileRunning::Shown) z.kit.hide_text_cursor();
  if (after == AfterCommand::ContinuePrompt) {
    continue_prompt(z);
  } else {
    z.kit.close_window();
  }
}

DialogSetup utility_scope(int help_category, std::optional<PointerRange> pointer_range) {
  return {.own_window = false,
          .remove_hot_keys = true,
          .pointer_range = pointer_range,
          .end = DialogEnd::UtilitiesPanel,
          .help_category = help_category};
}

void ask_then_run(Zeltik& z, const DialogSetup& around,
                  const std::function<std::optional<std::string>()>& ask, CommandScreen screen) {
  // Lives until the command has run; a window local to `ask`, as in the time dialog, is gone
  // before the command screen opens.
  const DialogScope scope(z, around);
  // Tests presence, not length: an empty string would still be run.
  if (const std::optional<std::string> line = ask())
    run_on_command_screen(z, *line, screen.colours, screen.after);
}

}  // namespace zk
