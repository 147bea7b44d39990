#pragma once
// The command screen of the panel's utilities: open, run the command line,
// then close it after the continue prompt or at once; and the one shape of
// a utility that asks for its command line first.

#include <functional>
#include <optional>
#include <string>

#include "core/dialog_scope.h"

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

// The scope a utility runs in: no window of its own, the utility's help
// category current and the navigation hot keys removed until it returns to
// the panel, where the text cursor is hidden; the mouse pointer kept to the
// range while it runs, when given.
DialogSetup utility_scope(int help_category, std::optional<PointerRange> pointer_range = {});

struct CommandScreen {
  CommandScreenColours colours;
  AfterCommand after;
};

// In the scope `around`: asks for the command line, then runs it on the
// command screen; nothing runs when the answer is nothing (Esc).
void ask_then_run(Zeltik& z, const DialogSetup& around,
                  const std::function<std::optional<std::string>()>& ask, CommandScreen screen);

}  // namespace zk
