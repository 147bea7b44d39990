#pragma once
// "Run a command line": the command interpreter is started with the line and
// waited for. Its result is never looked at.

#include <string>

namespace zk {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs the line while the terminal is in shell mode; a line that cannot be
  // started starts nothing and reports nothing.
  virtual void run(const std::string& line) = 0;
};

}  // namespace zk
