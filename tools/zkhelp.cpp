// zkhelp: compiles a readable help source into a help file for the help
// window (F1), such as ZELTIK.HLP.
//
//   zkhelp SOURCE OUTPUT

#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/dos_files.h"
#include "tools/help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zkhelp SOURCE OUTPUT\n");
    return 2;
  }
  const auto text = zk::dos::read_text(argv[1]);
  if (!text) {
    std::fprintf(stderr, "zkhelp: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<zk::HelpCategory> categories;
  const std::string problem = zk::parse_help_source(*text, categories);
  if (!problem.empty()) {
    std::fprintf(stderr, "zkhelp: %s, %s\n", argv[1], problem.c_str());
    return 1;
  }
  if (zk::dos::write_binary(argv[2], zk::compile_help_file(categories)) != zk::dos::WriteResult::Written) {
    std::fprintf(stderr, "zkhelp: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
