#pragma once
// The operating system behind the platform seams: the local clock and the
// command interpreter.

#include <string>

#include "platform/os/clock.h"
#include "platform/os/command_runner.h"

namespace zk {

class RealClock final : public Clock {
 public:
  DateTime now() override;
  void sleep_ms(int ms) override;
};

// Starts COMSPEC when it is set, as `COMSPEC -c LINE`, else the project's
// interpreter installed beside the program, else /bin/sh, and waits. These
// two read the line from a descriptor ("zkcmd --line-from-fd 9", "sh
// /dev/fd/9"), so that it never shows in the process list. The command
// finds its signals at their default actions.
class PosixCommandRunner final : public CommandRunner {
 public:
  // program_dir: the directory that holds the zeltik executable.
  explicit PosixCommandRunner(std::string program_dir);
  void run(const std::string& line) override;

 private:
  std::string program_dir_;
};

// A write beyond the file size limit (ulimit -f) fails with EFBIG through
// the program's usual failure path instead of killing it with SIGXFSZ,
// which would leave the terminal as the program had set it.
void let_oversized_writes_fail();

// Whether the start batch MENU started this program: it says so in the
// environment variable ZELTIK_START_BATCH, which is taken out of the
// environment here, so that no program the menu starts inherits it.
bool take_start_batch_mark();

// The directory of the running executable (from /proc/self/exe).
std::string executable_directory();

}  // namespace zk
