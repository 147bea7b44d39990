#include "platform/os/unnamed_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/write_all.h"

namespace zk::os {

int unnamed_file_holding(std::string_view text, const char* name) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!write_all(fd, text) || ::lseek(fd, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace zk::os
