#pragma once
// After every end of the program, every file it writes in its folder must
// still be readable by the program's own readers: each menu file loads
// without a fault, ZK-RUN.CFG is a whole record, and DEFAULT.BAT is a batch
// the command interpreter translates.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zk::monkey {

struct FilesChecked {
  std::uint64_t menu_files = 0;
  std::set<std::string> menu_names;
  std::uint64_t run_configs = 0;
  std::uint64_t batch_files = 0;
};

// The faults found in the current directory, one line each.
std::vector<std::string> check_written_files(FilesChecked& checked);

// The passwords ZK-RUN.CFG holds (none when it cannot be read).
std::vector<std::string> stored_passwords();

}  // namespace zk::monkey
