#pragma once
// Quitting: the quit question, and the exit batch with its banner.

#include <string>

namespace zk {

struct Zeltik;

// Asks "Quit ZELTIK, are you sure?"; a Y writes the exit batch and ends the
// program, anything else returns with everything as it was.
void quit_confirmation(Zeltik& z);

// Writes DEFAULT.BAT with the exit banner and the Exit Program Path, and
// ends the program without saving the settings.
[[noreturn]] void write_exit_batch(Zeltik& z);

// The six banner lines, each ending in a line break, with the time of day
// given as HH:MM:SS.
std::string exit_banner(const std::string& program_start_name, const std::string& time_of_day);

}  // namespace zk
