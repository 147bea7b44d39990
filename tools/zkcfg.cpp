// zkcfg: writes a ZK-RUN.CFG from a readable settings text. ZELTIK never
// creates its run configuration itself, so this is how a first one is made.
//
//   zkcfg SETTINGS-TEXT [ZK-RUN.CFG]

#include <cstdio>
#include <string>

#include "model/menu_book.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "platform/os/dos_files.h"
#include "tools/settings_text.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zkcfg SETTINGS-TEXT [OUTPUT, default ZK-RUN.CFG]\n");
    return 2;
  }
  const std::string output = argc == 3 ? argv[2] : zk::kRunConfigFile;
  const auto text = zk::dos::read_text(argv[1]);
  if (!text) {
    std::fprintf(stderr, "zkcfg: cannot read %s\n", argv[1]);
    return 1;
  }
  zk::RunConfig config;
  const std::string problem = zk::parse_settings_text(*text, config);
  if (!problem.empty()) {
    std::fprintf(stderr, "zkcfg: %s, %s\n", argv[1], problem.c_str());
    return 1;
  }
  const zk::MenuBook start;  // the position of a first start: ZELTIK.DAT, page 1, choice 1
  config.store_record(start, zk::scramble_key());
  const std::string bytes(config.record.begin(), config.record.end());
  if (zk::dos::write_binary(output, bytes, zk::dos::kPrivateFileRules) != zk::dos::WriteResult::Written) {
    std::fprintf(stderr, "zkcfg: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
