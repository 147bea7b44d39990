// zkscreen: writes a screen file (SCRN1.OVL, the colour chart of the colour
// editor) from a readable screen source.
//
//   zkscreen SCREEN-SOURCE SCREEN-FILE

#include <cstdio>
#include <string>

#include "model/screen_file.h"
#include "platform/os/dos_files.h"
#include "tools/screen_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zkscreen SCREEN-SOURCE SCREEN-FILE\n");
    return 2;
  }
  const auto text = zk::dos::read_text(argv[1]);
  if (!text) {
    std::fprintf(stderr, "zkscreen: cannot read %s\n", argv[1]);
    return 1;
  }
  zk::StoredScreen screen;
  const std::string problem = zk::parse_screen_source(*text, screen);
  if (!problem.empty()) {
    std::fprintf(stderr, "zkscreen: %s, %s\n", argv[1], problem.c_str());
    return 1;
  }
  if (zk::dos::write_binary(argv[2], zk::format_screen_file(screen)) != zk::dos::WriteResult::Written) {
    std::fprintf(stderr, "zkscreen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
