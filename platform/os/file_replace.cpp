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

#include "platform/os/foreign_links.h"
#include "platform/os/write_all.h"

namespace zk::dos {
namespace {

constexpr const char* kTemporaryPrefix = ".zk-tmp-";
constexpr int kMaxLinkHops = 40;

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
    if (!may_follow_link_of(link.st_uid)) return "";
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
// applies to it) or, for a replaced file of the user's, that file's mode;
// the result is open.
// The file has no name where the system allows it and allow_unnamed is set;
// otherwise it has the temporary name left in temp.
int write_fresh(const std::string& dir, const ContentWriter& write_content, mode_t create_mode, bool durable,
                const struct stat* replaced, bool allow_unnamed, bool& unnamed, std::string& temp) {
  int fd = allow_unnamed
               ? ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, create_mode)
               : -1;
  unnamed = fd >= 0;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    temp = temporary_name(dir);
    fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, create_mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return -1;
  const bool ok = write_content(fd) &&
                  (replaced == nullptr || ::fchmod(fd, replaced->st_mode & 07777) == 0) &&
                  (!durable || ::fsync(fd) == 0);
  if (ok) return fd;
  const int error = errno;
  ::close(fd);
  if (!unnamed) ::unlink(temp.c_str());
  errno = error;
  return -1;
}

enum class Placing { Placed, CannotName, Failed };

// Gives the file without a name behind fd the target's name: a new file
// takes it at once and exclusively; a replacement first takes a temporary
// name, held only between two system calls.
Placing place_unnamed(int fd, const std::string& dir, const std::string& target, bool exists) {
  if (!exists && link_unnamed(fd, target)) return Placing::Placed;
  for (int tries = 0; tries < 100; ++tries) {
    const std::string temp = temporary_name(dir);
    if (link_unnamed(fd, temp)) {
      if (::rename(temp.c_str(), target.c_str()) == 0) return Placing::Placed;
      ::unlink(temp.c_str());
      return Placing::Failed;
    }
    if (errno != EEXIST) return Placing::CannotName;
  }
  return Placing::Failed;
}

}  // namespace

WriteResult replace_file(const std::string& name, std::string_view bytes, const WriteRules& rules) {
  return replace_file_from(
      name, [bytes](int fd) { return os::write_all(fd, bytes); }, rules);
}

WriteResult replace_file_from(const std::string& name, const ContentWriter& write_content,
                              const WriteRules& rules) {
  const std::string target = write_target(name, rules);
  if (target.empty()) return WriteResult::ForeignLink;

  struct stat existing {};
  const bool exists = ::lstat(target.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode);
  // A file the user may not write stays as it is: replacing it would not
  // be writing it.
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
    return WriteResult::Failed;

  const std::string dir = directory_of(target);
  const mode_t mode = static_cast<mode_t>(rules.new_file_mode);
  // The user's own file keeps the mode the user gave it. Another user's
  // file is replaced by a new one with the mode of a new file: its mode is
  // its owner's choice, and may let that owner read what is written.
  const bool own = exists && existing.st_uid == ::geteuid();
  const struct stat* replaced = own ? &existing : nullptr;
  bool unnamed = false;
  std::string temp;
  int fd = write_fresh(dir, write_content, mode, rules.durable, replaced, true, unnamed, temp);
  if (fd < 0) return WriteResult::Failed;

  if (unnamed) {
    const Placing placed = place_unnamed(fd, dir, target, exists);
    if (placed != Placing::CannotName) {
      const bool closed = ::close(fd) == 0;
      return placed == Placing::Placed && closed ? WriteResult::Written : WriteResult::Failed;
    }
    // The system gives a file without a name no name (no /proc, say): the
    // bytes are written again under a temporary name.
    ::close(fd);
    fd = write_fresh(dir, write_content, mode, rules.durable, replaced, false, unnamed, temp);
    if (fd < 0) return WriteResult::Failed;
  }
  // Closed first, so that an error the system reports only on closing keeps
  // the old file.
  const bool ok = ::close(fd) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok ? WriteResult::Written : WriteResult::Failed;
}

void remove_stale_temporary_files(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::string prefix = kTemporaryPrefix;
  const std::string folder = directory.ends_with('/') ? directory : directory + "/";
  while (const dirent* entry = ::readdir(dir)) {
    if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
    const std::string name = folder + entry->d_name;
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name + prefix.size(), &end, 10);
    if (pid <= 0 || end == nullptr || *end != '-') continue;
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink(name.c_str());
  }
  ::closedir(dir);
}

}  // namespace zk::dos
