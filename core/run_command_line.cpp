/*
 * Passes the command line unaltered to the platform layer, which runs it.
 */
#include "core/run_command_line.h"

#include "core/zeltik.h"

namespace zk {

void run_command_line(Zeltik& z, const std::string& line) { z.platform.run_command_line(line); }

}  // namespace zk
