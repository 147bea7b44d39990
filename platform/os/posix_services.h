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

// Starts COMSPEC when it is set, else the project's interpreter installed
// beside the program, else /bin/sh, as `interpreter -c LINE`, and waits.
class PosixCommandRunner final : public CommandRunner {
 public:
  // program_dir: the directory that holds the zeltik executable.
  explicit PosixCommandRunner(std::string program_dir);
  void run(const std::string& line) override;

 private:
  std::string program_dir_;
};

// The directory of the running executable (from /proc/self/exe).
std::string executable_directory();

}  // namespace zk
