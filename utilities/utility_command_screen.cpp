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
  if (cursor == CursorWhileRunning::Shown) z.kit.hide_text_cursor();
  if (after == AfterCommand::ContinuePrompt) {
    continue_prompt(z);
  } else {
    z.kit.close_window();
  }
}

}  // namespace zk
