#pragma once
// The program ends by throwing this to its entry point, so that every
// resource unwinds and tests can run whole sessions in one process.

namespace zk {

struct ProgramExit {
  int code;
};

}  // namespace zk
