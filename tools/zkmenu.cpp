// zkmenu: writes a menu file (ZELTIK.DAT and the like) from a readable
// menu source.
//
//   zkmenu MENU-SOURCE MENU-FILE

#include <cstdio>
#include <string>

#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "tools/menu_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zkmenu MENU-SOURCE MENU-FILE\n");
    return 2;
  }
  const auto text = zk::dos::read_text(argv[1]);
  if (!text) {
    std::fprintf(stderr, "zkmenu: cannot read %s\n", argv[1]);
    return 1;
  }
  zk::MenuBook book;
  const std::string problem = zk::parse_menu_source(*text, book);
  if (!problem.empty()) {
    std::fprintf(stderr, "zkmenu: %s, %s\n", argv[1], problem.c_str());
    return 1;
  }
  if (zk::dos::write_text(argv[2], zk::format_menu_text(book)) != zk::dos::WriteResult::Written) {
    std::fprintf(stderr, "zkmenu: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
