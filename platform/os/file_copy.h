#pragma once
// Copying a file's bytes between two descriptors without holding them: the
// kernel copies the data between the source's holes (copy_file_range) or,
// where it cannot, blocks go through one small buffer and blocks of zeros
// are skipped. Either way the holes of the source stay holes, and the copy
// needs a buffer of a megabyte at most, whatever the file's size.

#include <cstdint>
#include <functional>

namespace zk::dos {

struct CopyWatch {
  // After each piece: the bytes of the file done so far (holes count as
  // done), and all of them.
  std::function<void(std::uint64_t done, std::uint64_t total)> progress;
  // Asked before each piece: true ends the copy.
  std::function<bool()> stop;
};

// Copies the first size bytes of from into to, an empty file, and sets its
// size; a source that has become shorter is copied as it now is. False,
// with errno set, when it could not; EINTR when the watch stopped it.
[[nodiscard]] bool copy_file_data(int from, int to, std::uint64_t size, const CopyWatch& watch);

}  // namespace zk::dos
