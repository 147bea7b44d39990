#pragma once
// Links another user may have planted. A link is followed only when its
// owner is the user or root, as the kernel's protected_symlinks does in
// shared folders; the writes of the program keep to that everywhere.

#include <string>

namespace zk::dos {

// True when a link of this owner may be followed.
bool may_follow_link_of(unsigned owner);

// True when a name along the path (a folder of it or its last name) is a
// link that may not be followed.
bool passes_foreign_link(const std::string& path);

}  // namespace zk::dos
