#include "platform/os/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zk::dos {
namespace {

constexpr const char* kTemporaryPrefix = ".zk-tmp-";
constexpr int kMaxLinkHops = 40;

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// ".zk-tmp-PID-NNNNNN" beside the target: the writer's process id tells a
// later start-up whether the writer is gone.
std::string temporary_name(const std::string& dir) {
  static unsigned counter = 0;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const unsigned salt = static_cast<unsigned>(now.tv_nsec) ^ (++counter * 2654435761u);
  char name[64];
  std::snprintf(name, sizeof name, "%s%ld-%08x", kTemporaryPrefix, static_cast<long>(::getpid()), salt);
  return dir + name;
}

// Where a write of the name really goes: the name itself, or the end of its
// chain of links when every link in it is the user's own or root's. An
// empty result means a foreign link.
std::string write_target(const std::string& name, const WriteRules& rules) {
  if (!rules.follow_own_links) return name;
  std::string path = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    if (link.st_uid != ::geteuid() && link.st_uid != 0) return "";
    std::string points_to(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), points_to.data(), points_to.size());
    if (length < 0) return path;
    points_to.resize(static_cast<std::size_t>(length));
    path = points_to.starts_with('/') ? points_to : directory_of(path) + points_to;
  }
  return path;  // a loop: the write fails on it
}

// Gives the file with no name behind fd the name path; false when the
// system cannot, or the name is taken.
bool link_unnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Writes the bytes to a fresh file in dir with the mode given (the umask
// applies to it) or, for a replaced file, its own mode; the result is open.
int write_fresh(const std::string& dir, std::string_view bytes, mode_t create_mode, bool durable,
                const struct stat* replaced, bool& unnamed, std::string& temp) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, create_mode);
  unnamed = fd >= 0;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = temporary_name(dir);
    fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, create_mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return -1;
  const bool ok = write_all(fd, bytes) &&
                  (replaced == nullptr || ::fchmod(fd, replaced->st_mode & 07777) == 0) &&
                  (!durable || ::fsync(fd) == 0);
  if (ok) return fd;
  ::close(fd);
  if (!unnamed) ::unlink(temp.c_str());
  return -1;
}

}  // namespace

WriteResult replace_file(const std::string& name, std::string_view bytes, const WriteRules& rules) {
  const std::string target = write_target(name, rules);
  if (target.empty()) return WriteResult::ForeignLink;

  struct stat existing {};
  const bool exists = ::lstat(target.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode);
  // A file the user may not write stays as it is: replacing it would not
  // be writing it.
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
    return WriteResult::Failed;

  const std::string dir = directory_of(target);
  bool unnamed = false;
  std::string temp;
  const int fd = write_fresh(dir, bytes, static_cast<mode_t>(rules.new_file_mode), rules.durable,
                             exists ? &existing : nullptr, unnamed, temp);
  if (fd < 0) return WriteResult::Failed;

  bool ok = false;
  if (unnamed) {
    // A new file takes its name at once and exclusively; a replacement
    // first takes a temporary name, held only between two system calls.
    ok = !exists && link_unnamed(fd, target);
    bool named = false;
    for (int tries = 0; !ok && !named && tries < 100; ++tries) {
      temp = temporary_name(dir);
      named = link_unnamed(fd, temp);
      if (!named && errno != EEXIST) break;
    }
    if (named) {
      ok = ::rename(temp.c_str(), target.c_str()) == 0;
      if (!ok) ::unlink(temp.c_str());
    }
  } else {
    ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
  }
  ok = ::close(fd) == 0 && ok;
  return ok ? WriteResult::Written : WriteResult::Failed;
}

void remove_stale_temporary_files() {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  const std::string prefix = kTemporaryPrefix;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || end == nullptr || *end != '-') continue;
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink(name.c_str());
  }
  ::closedir(dir);
}

}  // namespace zk::dos
