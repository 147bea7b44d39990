// zkcfg: writes a ZK-RUN.CFG from a readable settings text. ZELTIK never
// creates its run configuration itself, so this is how a first one is made.
// It starts from the shipped settings, so a text needs only the labels it
// changes.
//
//   zkcfg SETTINGS-TEXT [ZK-RUN.CFG]

#include <string>

#include "model/menu_book.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "tools/build_tool.h"
#include "tools/settings_text.h"

namespace {

std::string compile(std::string_view text, std::string& output) {
  zk::RunConfig config;
  if (const std::string problem = zk::parse_settings_text(zk::shipped_settings_text(), config);
      !problem.empty()) {
    return "the shipped settings built into zkcfg, " + problem;
  }
  if (std::string problem = zk::parse_settings_text(text, config); !problem.empty()) return problem;
  const zk::MenuBook start;  // the position of a first start: ZELTIK.DAT, page 1, choice 1
  config.store_record(start, zk::scramble_key());
  output.assign(config.record.begin(), config.record.end());
  return "";
}

const zk::BuildTool kTool{
    .name = "zkcfg",
    .synopsis = "SETTINGS-TEXT [RUN-CONFIGURATION]",
    .about =
        "Writes a ZELTIK run configuration (ZK-RUN.CFG unless named) from a readable\n"
        "settings text. It starts from the shipped settings and changes only those the\n"
        "text gives, one \"Label = value\" line each, labelled as in the shipped\n"
        "zk-run.settings; lines beginning with # are comments. A label that is not\n"
        "known, or one given twice, is refused, naming its line.\n"
        "\n"
        "Example:\n"
        "  echo 'Menu Title = My Menus' > my.settings\n"
        "  zkcfg my.settings ZK-RUN.CFG\n",
    .default_output = zk::kRunConfigFile,
    .rules = zk::dos::kPrivateFileRules,
    .compile = compile,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
