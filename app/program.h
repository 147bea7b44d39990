#pragma once
// The program's entry point on a given platform.

#include <string>
#include <vector>

#include "platform/help/platform.h"

namespace zk {

struct Zeltik;

// Hands the hooks of the layers above core to the program state.
void connect_hook_entries(Zeltik& z);

// Runs ZELTIK with the arguments that follow the program name and returns
// its exit code. The terminal is left as it was found.
int run_program(const std::vector<std::string>& args, Platform& platform);

}  // namespace zk
