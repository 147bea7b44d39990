#pragma once
// What the file system tells of a file the test works on.

#include <sys/stat.h>

#include <string>

namespace zk::test {

// The file's inode number, 0 when it is missing: a file replaced rather
// than written in place has a new one.
inline ino_t inode_of(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace zk::test
