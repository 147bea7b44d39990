#include "platform/os/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include "platform/os/write_all.h"

namespace zk::dos {
namespace {

// One call of the kernel's copy, and one block through the buffer: small
// enough that progress and an interrupt are seen often.
constexpr off_t kKernelPiece = 8 << 20;
constexpr off_t kBlock = 1 << 20;

class Copier {
 public:
  // kernel: the kernel's copy is tried first.
  Copier(int from, int to, const CopyWatch& watch, bool kernel)
      : from_(from), to_(to), watch_(watch), kernel_(kernel) {}

  // Copies [start, end) of the source, data without holes as far as the
  // file system tells; false on failure. reached is where the copy got to;
  // end_of_file is set when the source ended there, before end.
  bool copy_extent(off_t start, off_t end, off_t total, bool& end_of_file, off_t& reached) {
    end_of_file = false;
    for (reached = start; reached < end;) {
      if (watch_.stop && watch_.stop()) {
        errno = EINTR;
        return false;
      }
      const ssize_t done = kernel_ ? copy_in_kernel(reached, std::min(kKernelPiece, end - reached))
                                   : copy_block(reached, std::min(kBlock, end - reached));
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) return false;
      if (done == 0) {
        end_of_file = true;
        return true;
      }
      reached += done;
      if (watch_.progress)
        watch_.progress(static_cast<std::uint64_t>(reached), static_cast<std::uint64_t>(total));
    }
    return true;
  }

 private:
  // The kernel's copy; where it cannot copy between these files (another
  // file system, an old kernel), the buffer's from then on.
  ssize_t copy_in_kernel(off_t at, off_t length) {
    loff_t in = at;
    loff_t out = at;
    const ssize_t done = ::copy_file_range(from_, &in, to_, &out, static_cast<std::size_t>(length), 0);
    if (done < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                     errno == EBADF || errno == ETXTBSY)) {
      kernel_ = false;
      return copy_block(at, std::min(kBlock, length));
    }
    return done;
  }

  // One block through the buffer; a block of zeros is not written, so it
  // stays a hole of the new file.
  ssize_t copy_block(off_t at, off_t length) {
    buffer_.resize(static_cast<std::size_t>(kBlock));
    const ssize_t got = ::pread(from_, buffer_.data(), static_cast<std::size_t>(length), at);
    if (got <= 0) return got;
    const auto end = buffer_.begin() + got;
    if (std::all_of(buffer_.begin(), end, [](char c) { return c == '\0'; })) return got;
    if (::lseek(to_, at, SEEK_SET) < 0 ||
        !os::write_all(to_, std::string_view(buffer_.data(), static_cast<std::size_t>(got))))
      return -1;
    return got;
  }

  int from_;
  int to_;
  const CopyWatch& watch_;
  bool kernel_;
  std::vector<char> buffer_;
};

}  // namespace

bool copy_file_data(int from, int to, std::uint64_t size, const CopyWatch& watch) {
  const off_t total = static_cast<off_t>(size);
  bool end_of_file = false;
  off_t reached = 0;
  if (total == 0) {
    // The kernel's pseudo-files (/proc, /sys) say they are empty and have
    // bytes all the same: read to the end, through the buffer, which the
    // kernel's copy gets nothing from.
    Copier copier(from, to, watch, false);
    return copier.copy_extent(0, std::numeric_limits<off_t>::max(), 0, end_of_file, reached) &&
           ::ftruncate(to, reached) == 0;
  }
  Copier copier(from, to, watch, true);
  for (off_t at = 0; at < total && !end_of_file;) {
    // The next run of data and the hole after it. A file system that cannot
    // tell holes calls the whole file data; the buffer's copy then finds
    // the blocks of zeros.
    off_t data = ::lseek(from, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    if (data < 0) data = at;
    if (data >= total) break;
    off_t hole = ::lseek(from, data, SEEK_HOLE);
    if (hole < 0 || hole > total) hole = total;
    if (!copier.copy_extent(data, hole, total, end_of_file, reached)) return false;
    at = hole;
  }
  // The holes at the end; or the end the source has now if it has shrunk,
  // or where its bytes ended (a sysfs file gives a size of a page).
  struct stat now {};
  off_t end = ::fstat(from, &now) == 0 ? std::min(total, now.st_size) : total;
  if (end_of_file) end = std::min(end, reached);
  return ::ftruncate(to, end) == 0;
}

}  // namespace zk::dos
