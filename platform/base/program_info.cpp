/*
 * Answers a lone --help or --version by building the whole text first, so both share one write and
 * flush.
 */
#include "platform/base/program_info.h"

#include <cstdio>

namespace zk {

bool answered_help_or_version(const std::vector<std::string>& args, std::string_view name,
                              std::string_view usage) {
  if (args.size() != 1) return false;
  std::string text;
  if (args[0] == "--help") {
    text = std::string(usage);
    // A usage text that already ends in a line feed gets no second one.
    if (!text.ends_with('\n')) text += '\n';
  } else if (args[0] == "--version") {
    text = std::string(name) + " " + std::string(kZeltikVersion) + "\n";
  } else {
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return true;
}

}  // namespace zk
