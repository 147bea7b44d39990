#pragma once
// How the program ends from wherever it stands. The real program is given a
// way to leave the process there and then, with the terminal given back;
// without one, ending throws ProgramExit to the entry point, so that tests
// can run whole sessions inside their own process. The real program never
// throws: the first throw in a static binary makes the unwinder sort the
// frame descriptors of the whole program, which costs time and memory at
// every end.

#include <functional>
#include <utility>

namespace zk {

struct ProgramExit {
  int code;
};

class ProgramEnd {
 public:
  // `exit_process` is given the exit code and must not return.
  void exit_process_with(std::function<void(int)> exit_process) { exit_process_ = std::move(exit_process); }

  [[noreturn]] void operator()(int code) const {
    if (exit_process_) exit_process_(code);
    throw ProgramExit{code};
  }

 private:
  std::function<void(int)> exit_process_;
};

}  // namespace zk
