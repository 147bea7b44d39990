#pragma once
// The program's entry point on a given platform.

#include <string>
#include <vector>

#include "core/zeltik.h"
#include "platform/help/platform.h"
#include "run/blanker_state.h"
#include "run/run_state.h"
#include "utilities/utilities_state.h"

namespace zk {

// One run's state as the program holds it: the features' own states, and
// the program state, which is handed them and the hooks of the layers
// above core.
struct ProgramState {
  explicit ProgramState(Platform& platform);
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  RunState run;
  BlankerState blanker;
  UtilitiesState utilities;
  Zeltik z;  // after the states it refers to
};

// Runs ZELTIK with the arguments that follow the program name and returns
// its exit code. The terminal is left as it was found.
int run_program(const std::vector<std::string>& args, Platform& platform,
                StartedBy started_by = StartedBy::Hand);

}  // namespace zk
