#pragma once
// The command screen of the panel's utilities: open, run the command line,
// then close it after the continue prompt or at once.

#include <string>

namespace zk {

struct Zeltik;

enum class CommandScreenColours {
  InputWindow,       // INPUT WINDOW BORDER and INPUT WINDOW NORMAL TEXT
  LightGreyOnBlack,  // attributes 0 and 7
};

// What follows the command before the screen beneath comes back.
enum class AfterCommand {
  ContinuePrompt,  // the command's output stays until a key or click
  CloseAtOnce,     // its output shows only while it runs
};

// The text cursor while the command runs: the disk, time and date
// utilities leave it hidden, the quick keys show it.
enum class CursorWhileRunning { Hidden, Shown };

void run_on_command_screen(Zeltik& z, const std::string& line, CommandScreenColours colours,
                           AfterCommand after, CursorWhileRunning cursor = CursorWhileRunning::Hidden);

}  // namespace zk
