#pragma once
// The command line every build tool shares: "TOOL SOURCE OUTPUT", "TOOL
// --text FILE [SOURCE]" for the way back, --help and --version, and one way
// to report a fault.
//
// Exit status: 0 written, 1 the source could not be read, compiled or
// written out (or a file's text would not give its bytes back), 2 bad usage.

#include <functional>
#include <string>
#include <string_view>

#include "platform/os/file_replace.h"

namespace zk {

struct BuildTool {
  std::string_view name;      // "zkmenu"
  std::string_view synopsis;  // the arguments, as the usage line shows them
  std::string_view about;     // what the tool does, its arguments and an example, for --help
  // The output's name when only the source is given; none: both are needed.
  std::string_view default_output = {};
  // How the output is written, and the source --text writes to a file.
  dos::WriteRules rules = dos::kMenuFileRules;
  // The output's bytes made from the source's text (its CR LF read as LF),
  // or an empty string, else "line N: what is wrong".
  std::function<std::string(std::string_view source, std::string& output)> compile;
  // The readable source of an output's bytes that compile turns back into
  // the same bytes, or an empty string, else why the bytes are no such file.
  std::function<std::string(std::string_view bytes, std::string& source)> decompile;
};

// Runs the tool on the command line and returns its exit status.
int run_build_tool(int argc, char** argv, const BuildTool& tool);

}  // namespace zk
