#pragma once
// A readable settings text, one "Label = value" line per setting, labelled
// as the settings screens label them. zkcfg turns it into ZK-RUN.CFG.

#include <string>
#include <string_view>

#include "model/run_config.h"

namespace zk {

// Sets the settings the text names and leaves the others as they are.
// Returns an empty string on success, else "line N: what is wrong"; a label
// the text gives twice is wrong.
std::string parse_settings_text(std::string_view text, RunConfig& config);

// The shipped settings text (data/zk-run.settings), built into the tools.
std::string_view shipped_settings_text();

}  // namespace zk
