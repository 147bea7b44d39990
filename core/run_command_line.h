#pragma once
// Running a command line of the menu's or the utilities' own.

#include <string>

namespace zk {

struct Zeltik;

// Runs a DOS command line through the command interpreter and waits.
void run_command_line(Zeltik& z, const std::string& line);

}  // namespace zk
