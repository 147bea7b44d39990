#include "model/command_line.h"

#include <cstdlib>

#include "model/menu_book.h"

namespace zk {
namespace {

// A decimal argument as atoi reads it; out of 1 to 10 means 1.
int page_or_choice(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return value < 1 || value > 10 ? 1 : static_cast<int>(value);
}

}  // namespace

StartPosition parse_command_line(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string&)>& can_open_for_reading) {
  StartPosition start;
  if (args.size() != 3) return start;
  std::string name = args[0];
  if (name.find('.') == std::string::npos) name += ".DAT";
  // A name the menu file name cannot hold is treated like a missing file.
  if (name.size() > kMenuFileNameWidth || !can_open_for_reading(name)) return start;
  start.menu_file = name;
  start.page = page_or_choice(args[1]);
  start.choice = page_or_choice(args[2]);
  return start;
}

}  // namespace zk
