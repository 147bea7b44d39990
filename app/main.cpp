// The zeltik executable: ZELTIK on the real terminal, clock, command
// interpreter, directories and hardware of a POSIX system.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/os/directory_reader.h"
#include "platform/os/hardware_probes.h"
#include "platform/os/posix_services.h"
#include "platform/terminal/ncurses_terminal.h"

int main(int argc, char** argv) {
  try {
    zk::NcursesTerminal terminal;
    zk::RealClock clock;
    zk::PosixCommandRunner commands(zk::executable_directory());
    zk::PosixDirectoryReader directories;
    zk::LinuxHardwareProbes probes;
    zk::Platform platform(terminal, clock, commands, directories, probes);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zk::run_program(args, platform);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zeltik: %s\n", error.what());
    return 1;
  }
}
