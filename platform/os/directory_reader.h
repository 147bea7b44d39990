#pragma once
// The DOS directory search over POSIX directories: the entries that match a
// filespec, the disk's volume label and its free and total space.
// Names and attributes follow DOS rules, so the listing looks as it would
// on a DOS disk.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"

namespace zk {

// The attribute bits that entries of a POSIX directory can carry.
constexpr std::uint8_t kReadOnlyAttribute = 0x01;
constexpr std::uint8_t kDirectoryAttribute = 0x10;

struct DirectoryEntry {
  std::string name;            // 8.3 and upper case: "NAME.EXT", "NAME", "." or ".."
  std::uint8_t attribute = 0;  // kDirectoryAttribute and kReadOnlyAttribute
  std::uint64_t size = 0;      // in bytes; 0 for a directory
  DateTime modified{};         // local time of the last change
  std::string posix_name{};    // the name as the POSIX directory holds it
};

struct DiskSpace {
  std::uint64_t free_bytes = 0;  // what this user may still fill
  std::uint64_t total_bytes = 0;
};

// One directory search, as DOS's find first and find next: each call gives
// the next entry that matches, in the order of the directory. The directory
// is read as the entries are asked for and never held whole, so a search
// costs the same memory for ten entries as for a hundred thousand.
class DirectorySearch {
 public:
  virtual ~DirectorySearch() = default;
  // The next entry that matches; none once the search is over (also when
  // the directory cannot be found or read).
  virtual std::optional<DirectoryEntry> next() = 0;
};

// A filespec is a DOS pattern, optionally after a directory path:
// "*.*", "A?C.*", "SUBDIR\*.BAT", "A:\DOS\*.EXE". Its directory names and
// pattern are matched as DOS would match them.
class DirectoryReader {
 public:
  virtual ~DirectoryReader() = default;
  // Starts a search for the normal files and directories that match,
  // hidden ones left out.
  virtual std::unique_ptr<DirectorySearch> search(std::string_view file_spec) = 0;
  // The label of the disk that holds the filespec's directory, as the
  // search returns it, when there is one and it matches the pattern.
  virtual std::optional<std::string> volume_label(std::string_view file_spec) = 0;
  // The space of the disk that holds the directory; none when it cannot be
  // found.
  virtual std::optional<DiskSpace> disk_space(std::string_view directory) = 0;
};

// On POSIX one file system holds everything, so a drive letter ("A:") names
// no other disk and is dropped; backslashes separate directories like
// slashes, and a path without a directory means the current one. A
// directory name is found as written or by its 8.3 name, whatever its case.
// Names beginning with "." are hidden, except "." and "..", which come
// first, and which the root directory has none of, as on a DOS disk. Only
// regular files and directories are listed (a link counts as what it points
// to); pipes, sockets, devices and broken links have no DOS counterpart. A
// directory has attribute 0x10; 0x01 is added for an entry that this user
// may not write or that has no write permission for anyone. The 8.3 names
// follow dos_names.h: they do not depend on the order of the directory;
// every name not beginning with "." takes its number, listed or not; two
// names that differ only in case and fit 8.3 share one (found by it is the
// first of them; each is still found as written); an entry left without
// one (a million alike) is not listed.
class PosixDirectoryReader final : public DirectoryReader {
 public:
  std::unique_ptr<DirectorySearch> search(std::string_view file_spec) override;
  std::optional<std::string> volume_label(std::string_view file_spec) override;
  std::optional<DiskSpace> disk_space(std::string_view directory) override;
};

}  // namespace zk
