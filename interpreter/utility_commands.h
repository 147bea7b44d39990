#pragma once
// The commands that the utilities build, run by the interpreter itself:
// COMMAND, COPY, CHKDSK, TIME, DATE, FORMAT and DISKCOPY. A batch line that
// names one becomes a call of this interpreter with the line's words as
// plain words after kUtilityOption, so no text of the user's goes through
// the shell's expansion.

#include <string>
#include <string_view>
#include <vector>

#include "interpreter/clock_commands.h"
#include "interpreter/console.h"
#include "interpreter/copy_progress.h"
#include "platform/os/directory_reader.h"

namespace zk::batch {

// zkcmd --utility WORD... runs one of the commands.
constexpr std::string_view kUtilityOption = "--utility";

// True when the command word names one of the commands, in any case.
bool is_utility_command(std::string_view word);

// What the commands reach the system through.
struct UtilityServices {
  Console console;
  SystemClock clock;
  DirectoryReader& directories;
  std::string shell;                                    // the program COMMAND starts
  Milliseconds steady_clock = os::steady_milliseconds;  // times how long a copy takes
};

// Runs the command words[0] with the parameters after it. Its exit status:
// 0 when done, 1 when refused (the message says why and nothing was
// changed by the refused part), a shell's status for COMMAND.
int run_utility_command(const std::vector<std::string>& words, const UtilityServices& services);

}  // namespace zk::batch
