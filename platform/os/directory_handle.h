#pragma once
// A POSIX directory stream that closes itself.

#include <dirent.h>

#include <memory>
#include <string>

namespace zk {

using DirectoryHandle = std::unique_ptr<DIR, int (*)(DIR*)>;

// Null when the directory cannot be opened.
inline DirectoryHandle open_directory(const std::string& path) {
  return {::opendir(path.c_str()), &::closedir};
}

}  // namespace zk
