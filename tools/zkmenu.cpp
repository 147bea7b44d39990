// zkmenu: writes a menu file (ZELTIK.DAT and the like) from a readable
// menu source, and the source of a menu file.
//
//   zkmenu MENU-SOURCE MENU-FILE
//   zkmenu --text MENU-FILE [MENU-SOURCE]

#include <string>

#include "tools/build_tool.h"
#include "tools/menu_text.h"

namespace {

const zk::BuildTool kTool{
    .name = "zkmenu",
    .synopsis = "MENU-SOURCE MENU-FILE",
    .about =
        "Writes a ZELTIK menu file (such as ZELTIK.DAT) from a readable menu source in\n"
        "UTF-8. \"page: NAME\" starts a page, \"choice N: NAME\" fills choice N of it (0 is\n"
        "the tenth), and the \"description: TEXT\" and \"path: TEXT\" lines below belong to\n"
        "that choice; lines beginning with # are comments. The text is converted to\n"
        "code page 437, the characters the menu screen shows. A character it lacks, a\n"
        "choice number given twice on a page or a text too long is refused, naming its\n"
        "line. A value between bars instead of after the colon keeps the blanks at\n"
        "its ends: \"description|  indented|\".\n"
        "\n"
        "--text writes the source of a menu file: each page, and each choice that\n"
        "holds something with its description and path.\n"
        "\n"
        "Examples:\n"
        "  printf 'page: Tools\\nchoice 1: Disk space\\n  path: @df -h\\n' > my.menu\n"
        "  zkmenu my.menu MY.DAT\n"
        "  zkmenu --text ZELTIK.DAT > zeltik.menu\n",
    .compile = zk::compile_menu_source,
    .decompile = zk::menu_source_of_file,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
