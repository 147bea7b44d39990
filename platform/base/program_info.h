#pragma once
// What every program of the project says of itself: its version, and the
// answer to a command line of only --help or only --version.

#include <string>
#include <string_view>
#include <vector>

namespace zk {

// The version the main screen shows after "Vers".
constexpr std::string_view kZeltikVersion = "3.0a";

// When the arguments are exactly "--help" or exactly "--version", prints the
// usage text or "NAME VERSION" on standard output and returns true: the
// program then ends with status 0. Any other arguments return false.
bool answered_help_or_version(const std::vector<std::string>& args, std::string_view name,
                              std::string_view usage);

}  // namespace zk
