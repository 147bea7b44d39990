#pragma once
// Writing all of a text to a descriptor, whatever the system's partial
// writes and interruptions.

#include <string_view>

namespace zk::os {

// False when the system refused (or wrote nothing), with errno set.
bool write_all(int fd, std::string_view bytes);

}  // namespace zk::os
