/*
 * Carries a build tool's command line from its arguments to an exit status, leaving the conversion
 * itself to the two callbacks in BuildTool. run_build_tool settles help, version and bad usage
 * first, then hands over to compile_file or, after --text, to write_source. Both read the whole
 * input, call the tool, and write only once the callback has returned an empty string. Their
 * failures go through report, whose result of 1 becomes the exit status.
 */
#include "tools/build_tool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/base/program_info.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"
#include "platform/os/posix_services.h"
#include "platform/os/write_all.h"

namespace zk {
namespace {

constexpr std::string_view kTextOption = "--text";

std::string usage_line(const BuildTool& tool) {
  const std::string name(tool.name);
  return "usage: " + name + " " + std::string(tool.synopsis) + "\n       " + name + " --text FILE [SOURCE]\n";
}

std::string help_text(const BuildTool& tool) {
  return usage_line(tool) + "\n" + std::string(tool.about) +
         "\nOptions:\n"
         "  --text FILE [SOURCE]  write the readable source of FILE (to standard output\n"
         "             unless SOURCE is named), which this tool turns back into the same\n"
         "             bytes\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\nExit status: 0 written; 1 a fault in the source, or a file that cannot be\n"
         "read or written, or whose text would not give its bytes back; 2 bad usage.\n";
}

// Names and the source's own words are quoted in the messages: shown, so
// that none of their bytes acts on the terminal.
int report(const BuildTool& tool, const std::string& what) {
  // The name is a string_view, which need not end in a NUL, so it is copied into a string before
  // %s reads it.
  std::fprintf(stderr, "%s: %s\n", std::string(tool.name).c_str(), visible_text(what).c_str());
  return 1;
}

bool written(const std::string& name, std::string_view bytes, const BuildTool& tool) {
  return dos::write_binary(name, bytes, tool.rules) == dos::WriteResult::Written;
}

// TOOL SOURCE [OUTPUT]: the output compiled from the source.
int compile_file(const BuildTool& tool, const std::string& source, const std::string& output_name) {
  const auto text = dos::read_text(source);
  if (!text) return report(tool, "cannot read " + source);
  std::string output;
  // The problem is tested before anything is written, so a source with a fault leaves an existing
  // output file as it was.
  if (const std::string problem = tool.compile(*text, output); !problem.empty()) {
    return report(tool, source + ", " + problem);
  }
  if (!written(output_name, output, tool)) return report(tool, "cannot write " + output_name);
  return 0;
}

// TOOL --text FILE [SOURCE]: the readable source of the file. It is
// compiled again at once; a text that would not give the same bytes is
// still written, and said so.
int write_source(const BuildTool& tool, const std::string& file, const std::string& source_name) {
  const auto bytes = dos::read_binary(file);
  if (!bytes) return report(tool, "cannot read " + file);
  std::string source;
  if (const std::string problem = tool.decompile(*bytes, source); !problem.empty()) {
    return report(tool, file + ", " + problem);
  }
  // An empty name stands for standard output; run_build_tool passes one when SOURCE is not given.
  if (source_name.empty()) {
    if (!os::write_all(STDOUT_FILENO, source)) return report(tool, "cannot write the text");
  } else if (!written(source_name, source, tool)) {
    return report(tool, "cannot write " + source_name);
  }
  std::string again;
  // The bytes are compared only if the text compiles; either failure gives status 1 although the
  // text is already written.
  if (!tool.compile(source, again).empty() || again != *bytes) {
    return report(tool, file +
                            ": the text does not give these bytes back exactly; the file holds "
                            "something its source form cannot say");
  }
  return 0;
}

}  // namespace

int run_build_tool(int argc, char** argv, const BuildTool& tool) {
  // A write beyond the file size limit is reported, not ended by a signal.
  let_oversized_writes_fail();
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string name(tool.name);
  if (answered_help_or_version(args, tool.name, help_text(tool))) return 0;
  // Only the first argument can be --text; further on it counts as an unknown option. Once it is
  // erased, args[0] is the input file in both directions.
  const bool text = !args.empty() && args[0] == kTextOption;
  if (text) args.erase(args.begin());
  // One name is enough with --text or a default output; otherwise a lone SOURCE falls short of 2
  // and ends in the usage message with status 2.
  const std::size_t least = text || !tool.default_output.empty() ? 1 : 2;
  // A lone "-" has size 1 and passes as a file name.
  const auto is_option = [](const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; };
  const auto option = std::find_if(args.begin(), args.end(), is_option);
  if (option != args.end() || args.size() < least || args.size() > 2) {
    if (option != args.end()) {
      std::fprintf(stderr, "%s: unknown option %s\n", name.c_str(), visible_text(*option).c_str());
    }
    std::fprintf(stderr, "%sTry '%s --help' for more information.\n", usage_line(tool).c_str(), name.c_str());
    return 2;
  }
  if (text) return write_source(tool, args[0], args.size() == 2 ? args[1] : std::string());
  return compile_file(tool, args[0], args.size() == 2 ? args[1] : std::string(tool.default_output));
}

}  // namespace zk
