#pragma once
// The start-up arguments: none, or exactly three (menu file, page, choice).

#include <functional>
#include <string>
#include <vector>

namespace zk {

struct StartPosition {
  std::string menu_file = "ZELTIK.DAT";
  int page = 1;
  int choice = 1;
};

// args are the arguments after the program name. A menu file that cannot be
// opened for reading (or whose name is too long to hold) gives ZELTIK.DAT,
// page 1, choice 1.
StartPosition parse_command_line(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string&)>& can_open_for_reading);

}  // namespace zk
