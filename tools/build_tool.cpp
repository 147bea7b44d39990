#include "tools/build_tool.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/base/program_info.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"

namespace zk {
namespace {

std::string usage_line(const BuildTool& tool) {
  return "usage: " + std::string(tool.name) + " " + std::string(tool.synopsis) + "\n";
}

std::string help_text(const BuildTool& tool) {
  return usage_line(tool) + "\n" + std::string(tool.about) +
         "\nOptions:\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\nExit status: 0 written; 1 a fault in the source, or a file that cannot be\n"
         "read or written; 2 bad usage.\n";
}

}  // namespace

int run_build_tool(int argc, char** argv, const BuildTool& tool) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string name(tool.name);
  if (answered_help_or_version(args, tool.name, help_text(tool))) return 0;
  const std::size_t least = tool.default_output.empty() ? 2 : 1;
  const auto is_option = [](const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; };
  const auto option = std::find_if(args.begin(), args.end(), is_option);
  if (option != args.end() || args.size() < least || args.size() > 2) {
    if (option != args.end()) {
      std::fprintf(stderr, "%s: unknown option %s\n", name.c_str(), visible_text(*option).c_str());
    }
    std::fprintf(stderr, "%sTry '%s --help' for more information.\n", usage_line(tool).c_str(), name.c_str());
    return 2;
  }
  const std::string& source = args[0];
  // Names and the source's own words are quoted in the messages: shown, so
  // that none of their bytes acts on the terminal.
  const std::string shown_source = visible_text(source);
  const std::string output_name = args.size() == 2 ? args[1] : std::string(tool.default_output);
  const auto text = dos::read_text(source);
  if (!text) {
    std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), shown_source.c_str());
    return 1;
  }
  std::string output;
  const std::string problem = tool.compile(*text, output);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s, %s\n", name.c_str(), shown_source.c_str(), visible_text(problem).c_str());
    return 1;
  }
  if (dos::write_binary(output_name, output, tool.rules) != dos::WriteResult::Written) {
    std::fprintf(stderr, "%s: cannot write %s\n", name.c_str(), visible_text(output_name).c_str());
    return 1;
  }
  return 0;
}

}  // namespace zk
