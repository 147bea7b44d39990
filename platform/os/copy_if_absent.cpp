#include "platform/os/copy_if_absent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/os/dos_files.h"
#include "platform/os/write_all.h"

namespace zk::os {
namespace {

// Writes a new file; an existing one is never touched (O_EXCL), and a
// half-written new one is removed.
std::string create_new_file(const std::string& path, const std::string& bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return std::strerror(errno);
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  const int saved = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(path.c_str());
    return std::strerror(written ? errno : saved);
  }
  return "";
}

}  // namespace

AbsentCopyResult copy_if_absent(const std::string& source, const std::string& target, unsigned permissions) {
  AbsentCopyResult result;
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
    result.outcome = AbsentCopy::Present;
    return result;
  }
  const std::optional<std::string> bytes = dos::read_binary(source);
  if (!bytes) {
    result.error = "cannot read " + source;
    return result;
  }
  const std::string problem = create_new_file(target, *bytes, static_cast<mode_t>(permissions));
  if (!problem.empty()) {
    result.error = "cannot write " + target + ": " + problem;
    return result;
  }
  result.outcome = AbsentCopy::Copied;
  return result;
}

}  // namespace zk::os
