// zkmenu: writes a menu file (ZELTIK.DAT and the like) from a readable
// menu source, and the source of a menu file.
//
//   zkmenu MENU-SOURCE MENU-FILE
//   zkmenu --text MENU-FILE [MENU-SOURCE]

#include <string>

#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "tools/build_tool.h"
#include "tools/menu_text.h"

namespace {

std::string compile(std::string_view text, std::string& output) {
  zk::MenuBook book;
  if (std::string problem = zk::parse_menu_source(text, book); !problem.empty()) return problem;
  output = zk::dos::to_dos_text(zk::format_menu_text(book));
  return "";
}

std::string decompile(std::string_view bytes, std::string& text) {
  zk::MenuBook book;
  if (const auto fault = zk::parse_menu_text(zk::dos::from_dos_text(bytes), book)) {
    return "line " + std::to_string(fault->line) + ": " + fault->what;
  }
  text = zk::format_menu_source(book);
  return "";
}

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
    .compile = compile,
    .decompile = decompile,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
