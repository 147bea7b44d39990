// zkhelp: compiles a readable help source into a help file for the help
// window (F1), such as ZELTIK.HLP.
//
//   zkhelp HELP-SOURCE HELP-FILE

#include <string>
#include <vector>

#include "tools/build_tool.h"
#include "tools/help_source.h"

namespace {

// An empty return means success, and the output is assigned only then. The compiling step reports
// no problem text here, so a fault that is to be refused with its line must be found by
// parse_help_source.
std::string compile(std::string_view text, std::string& output) {
  std::vector<zk::HelpCategory> categories;
  if (std::string problem = zk::parse_help_source(text, categories); !problem.empty()) return problem;
  output = zk::compile_help_file(categories);
  return "";
}

// Designated initializers must follow the order in which BuildTool declares its members; those
// left out here, such as default_output, take their default values.
const zk::BuildTool kTool{
    .name = "zkhelp",
    .synopsis = "HELP-SOURCE HELP-FILE",
    .about =
        "Compiles a readable help source in UTF-8 into a ZELTIK help file (such as\n"
        "ZELTIK.HLP, the texts F1 shows). \"@category NUMBER NAME\" starts a category,\n"
        "\"@page\" its next page, and every other line is text as the help window shows\n"
        "it, at most 16 lines of 61 columns a page; ^NAME^ is a cross-reference to\n"
        "another category. A fault is refused, naming its line.\n"
        "\n"
        "Example:\n"
        "  zkhelp zeltik.help ZELTIK.HLP\n",
    .compile = compile,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
