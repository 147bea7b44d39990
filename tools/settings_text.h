#pragma once
// A readable settings text, one "Label = value" line per setting, labelled
// as the settings screens label them. zkcfg turns it into ZK-RUN.CFG.

#include <string>
#include <string_view>

#include "model/run_config.h"

namespace zk {

// Fills the settings from the text. Returns an empty string on success,
// else "line N: what is wrong".
std::string parse_settings_text(std::string_view text, RunConfig& config);

}  // namespace zk
