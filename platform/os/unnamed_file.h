#pragma once
// A file without a name that holds a text, to hand to a child on a
// descriptor instead of in its arguments, where other users could read it.

#include <string_view>

namespace zk::os {

// The file, open at its start and closed on exec, or -1 (errno set). The
// name is only what /proc shows of it.
int unnamed_file_holding(std::string_view text, const char* name);

}  // namespace zk::os
