// zkscreen: writes a screen file (SCRN1.OVL, the colour chart of the colour
// editor) from a readable screen source, and the source of a screen file.
//
//   zkscreen SCREEN-SOURCE SCREEN-FILE
//   zkscreen --text SCREEN-FILE [SCREEN-SOURCE]

#include <string>

#include "tools/build_tool.h"
#include "tools/screen_source.h"

namespace {

const zk::BuildTool kTool{
    .name = "zkscreen",
    .synopsis = "SCREEN-SOURCE SCREEN-FILE",
    .about =
        "Writes a ZELTIK screen file (such as SCRN1.OVL, the colour chart of the colour\n"
        "editor) from a readable screen source: \"area TOP LEFT BOTTOM RIGHT\" gives the\n"
        "rectangle in 0-based rows and columns, the rows between \"picture ATTRIBUTE\"\n"
        "and \"end\" are its picture in UTF-8, and \"chart ROW COLUMN\" colours the chart\n"
        "at that cell. \"picture ATTRIBUTE ROW COLUMN\" places a picture's rows from\n"
        "that cell; a later picture covers an earlier one. A fault is refused, naming\n"
        "its line.\n"
        "\n"
        "--text writes the source of a screen file: a picture for each run of rows\n"
        "that start in one attribute, a one-row picture where a row changes its\n"
        "attribute, and the chart where its colours stand.\n"
        "\n"
        "Examples:\n"
        "  zkscreen scrn1.screen SCRN1.OVL\n"
        "  zkscreen --text SCRN1.OVL > scrn1.screen\n",
    .compile = zk::compile_screen_source,
    .decompile = zk::screen_source_of_file,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
