// zkhelp: compiles a readable help source into a help file for the help
// window (F1), such as ZELTIK.HLP, and writes the source of a help file.
//
//   zkhelp HELP-SOURCE HELP-FILE
//   zkhelp --text HELP-FILE [HELP-SOURCE]

#include <string>

#include "platform/help/format/help_source.h"
#include "tools/build_tool.h"

namespace {

const zk::BuildTool kTool{
    .name = "zkhelp",
    .synopsis = "HELP-SOURCE HELP-FILE",
    .about =
        "Compiles a readable help source in UTF-8 into a ZELTIK help file (such as\n"
        "ZELTIK.HLP, the texts F1 shows). \"@category NUMBER NAME\" starts a category,\n"
        "\"@page\" its next page, and every other line is text as the help window shows\n"
        "it, at most 16 lines of 61 columns a page; ^NAME^ is a cross-reference to\n"
        "another category. Escapes: \\\\ a backslash, \\# and \\@ those characters at\n"
        "the start of a line, \\t a tab, \\e the escape character of the help window's\n"
        "commands, \\xHH any byte. A fault is refused, naming its line.\n"
        "\n"
        "--text writes the source of a help file, with control bytes, backslashes, a #\n"
        "or @ that begins a line and a blank that ends one as escapes.\n"
        "\n"
        "Examples:\n"
        "  zkhelp zeltik.help ZELTIK.HLP\n"
        "  zkhelp --text ZELTIK.HLP > zeltik.help\n",
    .compile = zk::compile_help_source,
    .decompile = zk::help_source_of_file,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
