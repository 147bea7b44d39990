#include "platform/os/foreign_links.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zk::dos {

bool may_follow_link_of(unsigned owner) { return owner == ::geteuid() || owner == 0; }

bool passes_foreign_link(const std::string& path) {
  // Each name of the path in turn, from its start: "a", "a/b", "a/b/c".
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string leading = path.substr(0, end);
    struct stat info {};
    if (!leading.empty() && leading != "." && leading != ".." && ::lstat(leading.c_str(), &info) == 0 &&
        S_ISLNK(info.st_mode) && !may_follow_link_of(info.st_uid))
      return true;
    if (end == std::string::npos) return false;
  }
}

}  // namespace zk::dos
