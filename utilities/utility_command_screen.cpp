#include "utilities/utility_command_screen.h"

#include "core/popups.h"
#include "core/zeltik.h"

namespace zk {

void run_on_command_screen(Zeltik& z, const std::string& line, CommandScreenColours colours,
                           AfterCommand after) {
  if (colours == CommandScreenColours::InputWindow) {
    open_command_screen(z, z.colour(Colour::InputWindowBorder), z.colour(Colour::InputWindowNormalText));
  } else {
    open_command_screen(z, 0, 7);
  }
  run_command_line(z, line);
  if (after == AfterCommand::ContinuePrompt) {
    continue_prompt(z);
  } else {
    z.kit.close_window();
  }
}

}  // namespace zk
