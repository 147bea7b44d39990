#include "platform/os/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/os/file_trust.h"

namespace zk::dos {
namespace {

// Opens a regular file for reading, or gives -1. Opening does not wait (a
// FIFO planted in a shared folder would block it for ever), and nothing but
// a regular file is read: a device could give bytes without end.
int open_regular(const std::string& name, struct stat& info) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool exists(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 || errno != ENOENT;
}

bool belongs_to_another_user(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && info.st_uid != ::geteuid();
}

bool can_open_for_reading(const std::string& name) {
  struct stat info {};
  const int fd = open_regular(name, info);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

// The bytes of an open file of the given size, up to limit; the descriptor
// is closed.
std::optional<std::string> read_and_close(int fd, std::size_t size, std::size_t limit) {
  // A file is read in one piece of its size (one byte more, to meet its end
  // at once); the buffer grows should it be longer by then.
  constexpr std::size_t kSmallest = 4096;
  std::string data(std::min(limit, std::max(kSmallest, size + 1)), '\0');
  std::size_t used = 0;
  while (used < limit) {
    if (used == data.size()) data.resize(std::min(limit, data.size() * 2));
    const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  data.resize(used);
  return data;
}

}  // namespace

std::optional<std::string> read_binary(const std::string& name, std::size_t limit) {
  struct stat info {};
  const int fd = open_regular(name, info);
  if (fd < 0) return std::nullopt;
  return read_and_close(fd, static_cast<std::size_t>(info.st_size), limit);
}

CommandFile read_command_file(const std::string& name) {
  struct stat info {};
  const int fd = open_regular(name, info);
  if (fd < 0) return {};
  std::string distrust = os::distrust_of_open_file(fd, name);
  return {.bytes = read_and_close(fd, static_cast<std::size_t>(info.st_size), std::string::npos),
          .distrust = std::move(distrust)};
}

std::optional<std::string> read_text(const std::string& name) {
  auto bytes = read_binary(name);
  if (!bytes) return std::nullopt;
  return from_dos_text(*bytes);
}

WriteResult write_binary(const std::string& name, std::string_view bytes, const WriteRules& rules) {
  return replace_file(name, bytes, rules);
}

WriteResult write_text(const std::string& name, std::string_view text, const WriteRules& rules) {
  return replace_file(name, to_dos_text(text), rules);
}

WriteResult copy_file(const std::string& source, const std::string& target, const WriteRules& rules,
                      const CopyWatch& watch) {
  struct stat info {};
  const int from = open_regular(source, info);
  if (from < 0) return WriteResult::Failed;
  const WriteResult result = replace_file_from(
      target,
      [&](int to) { return copy_file_data(from, to, static_cast<std::uint64_t>(info.st_size), watch); },
      rules);
  const int error = errno;
  ::close(from);
  errno = error;
  return result;
}

void delete_file(const std::string& name) { ::unlink(name.c_str()); }

std::string current_directory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
}

bool change_directory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string to_dos_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

std::string from_dos_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

}  // namespace zk::dos
