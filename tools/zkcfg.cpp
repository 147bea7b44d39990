// zkcfg: writes a ZK-RUN.CFG from a readable settings text, and the text of
// a ZK-RUN.CFG. ZELTIK never creates its run configuration itself, so this
// is how a first one is made. It starts from the shipped settings, so a
// text needs only the labels it changes.
//
//   zkcfg SETTINGS-TEXT [ZK-RUN.CFG]
//   zkcfg --text ZK-RUN.CFG [SETTINGS-TEXT]

#include <string>

#include "model/run_config.h"
#include "tools/build_tool.h"
#include "tools/settings_text.h"

namespace {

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
        "--text writes every setting of a run configuration: the passwords as typed,\n"
        "under a comment that marks them secret (a named SOURCE is made readable by\n"
        "its owner only), and \"Record Bytes At OFFSET = HH ...\" lines for the bytes\n"
        "the settings do not say, such as the menu position of the last save.\n"
        "\n"
        "Examples:\n"
        "  echo 'Menu Title = My Menus' > my.settings\n"
        "  zkcfg my.settings ZK-RUN.CFG\n"
        "  zkcfg --text ZK-RUN.CFG my.settings\n",
    .default_output = zk::kRunConfigFile,
    .rules = zk::dos::kPrivateFileRules,
    .compile = zk::compile_settings_text,
    .decompile = zk::settings_text_of_file,
};

}  // namespace

int main(int argc, char** argv) { return zk::run_build_tool(argc, argv, kTool); }
