// zkscreen: writes a screen file (SCRN1.OVL, the colour chart of the colour
// editor) from a readable screen source.
//
//   zkscreen SCREEN-SOURCE SCREEN-FILE

#include <string>

#include "model/screen_file.h"
#include "tools/build_tool.h"
#include "tools/screen_source.h"

namespace {

// The parser fills a fresh StoredScreen, which is formatted only if the whole source was accepted.
// On a fault the partly filled screen is dropped with this function, and the output is left as the
// caller passed it.
std::string compile(std::string_view text, std::string& output) {
  zk::StoredScreen screen;
  if (std::string problem = zk::parse_screen_source(text, screen); !problem.empty()) return problem;
  output = zk::format_screen_file(screen);
  return "";
}

// compile is handed over as a function pointer or the like, so its signature must stay in step
// with the BuildTool member.
const zk::BuildTool kTool{
    .name = "zkscreen",
    .synopsis = "SCREEN-SOURCE SCREEN-FILE",
    .about =
        "Writes a ZELTIK screen file (such as SCRN1.OVL, the colour chart of the colour\n"
        "editor) from a readable screen source: \"area TOP LEFT BOTTOM RIGHT\" gives the\n"
        "rectangle in 0-based rows and columns, the rows between \"picture ATTRIBUTE\"\n"
        "and \"end\" are its picture in UTF-8, and \"chart ROW COLUMN\" colours the chart\n"
        "at that cell. A fault is refused, naming its line.\n"
        "\n"
        "Example:\n"
        "  zkscreen scrn1.screen SCRN1.OVL\n",
    .compile = compile,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
