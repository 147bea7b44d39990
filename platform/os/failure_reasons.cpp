// Why a file could not be read or written, for the messages that say so.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/account_files.h"
#include "platform/os/dos_files.h"

namespace zk::dos {
namespace {

// "name (uid N)", or "uid N" for a user the system does not name.
std::string user_name(uid_t uid) {
  const std::string number = "uid " + std::to_string(uid);
  const auto account = os::user_account(os::system_account_texts().passwd, uid);
  return account ? account->name + " (" + number + ")" : number;
}

}  // namespace

std::string read_failure_reason(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return errno == ENOENT ? "it is not there" : std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "it is not a plain file";
  if (::access(name.c_str(), R_OK) != 0) return std::strerror(errno);
  return "it could not be read";
}

std::string write_failure_reason(const std::string& name) {
  // A file is replaced through a new file beside it, so the folder must
  // take new files even when the file itself may be written.
  if (::access(".", W_OK | X_OK) != 0)
    return std::string("the folder may not be written (") + std::strerror(errno) + ")";
  struct statvfs disk {};
  if (::statvfs(".", &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
  // In a sticky folder only a file's owner may replace it, and a file of
  // another user is not written in place, whatever its mode.
  struct stat file {};
  struct stat folder {};
  if (::lstat(name.c_str(), &file) == 0 && file.st_uid != ::geteuid() && ::stat(".", &folder) == 0 &&
      (folder.st_mode & S_ISVTX) != 0) {
    return "it belongs to another user, " + user_name(file.st_uid) +
           ", and in this folder only its owner may replace it; ask them to remove it, or keep your menus in "
           "a folder of your own";
  }
  if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0) return std::strerror(errno);
  rlimit size_limit{};
  if (::getrlimit(RLIMIT_FSIZE, &size_limit) == 0 && size_limit.rlim_cur != RLIM_INFINITY) {
    return "it may be larger than the file size limit of " + std::to_string(size_limit.rlim_cur) +
           " bytes (ulimit -f)";
  }
  return "the system refused the write";
}

}  // namespace zk::dos
