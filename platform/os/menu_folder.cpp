/*
 * Fills a user's menu folder with the shipped files and reports what happened to each one. One
 * function finds the directory the shipped files are in, and another makes the folder and walks
 * the fixed list of names, keeping what is there and copying what is missing. Kept files that can
 * carry commands are also judged for trust, so the caller can warn about them. Nothing is
 * overwritten, so a second run is harmless.
 */
#include "platform/os/menu_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"
#include "platform/os/write_all.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunConfiguration = "ZK-RUN.CFG";

// The run configuration and the menu file; the help file and the colour
// chart are only shown.
bool carries_commands(const std::string& name) { return name == kRunConfiguration || name == "ZELTIK.DAT"; }

bool holds_shipped_files(const fs::path& directory) {
  std::error_code error;
  // Only this one name is looked for; another file missing from the set shows up later, as a read
  // error while copying.
  return fs::is_regular_file(directory / kRunConfiguration, error);
}

// Writes a new file; an existing one is never touched (O_EXCL), and a
// half-written new one is removed.
std::string create_new_file(const fs::path& path, const std::string& bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return std::strerror(errno);
  const bool written = os::write_all(fd, bytes) && ::fsync(fd) == 0;
  // Saved at once, because close and unlink may change errno.
  const int saved = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(path.c_str());
    return std::strerror(written ? errno : saved);
  }
  return "";
}

}  // namespace

const std::vector<std::string>& shipped_file_names() {
  static const std::vector<std::string> names = {kRunConfiguration, "ZELTIK.DAT", "ZELTIK.HLP", "SCRN1.OVL"};
  return names;
}

std::string shipped_files_directory(const std::string& program_directory) {
  const fs::path program(program_directory);
  // For a program in /opt/z/bin this tries /opt/z/share/zeltik, then /opt/z/bin/shipped; the first
  // match wins.
  for (const fs::path& candidate : {program.parent_path() / "share" / "zeltik", program / "shipped"}) {
    if (holds_shipped_files(candidate)) return candidate.string();
  }
  return "";
}

// Stops at the first error; files copied before it stay in place and count as kept on the next
// run.
MenuFolderResult make_menu_folder(const std::string& folder, const std::string& shipped_directory) {
  MenuFolderResult result;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    result.error = "cannot make the folder " + folder + ": " + (error ? error.message() : "not a folder");
    return result;
  }
  for (const std::string& name : shipped_file_names()) {
    const fs::path target = fs::path(folder) / name;
    // The name itself is examined, not its target, so a dangling link also counts as present.
    if (fs::exists(fs::symlink_status(target, error))) {
      result.kept.push_back(name);
      if (carries_commands(name)) {
        const std::string distrust = os::distrust_of_file(target.string());
        if (!distrust.empty()) result.untrusted.push_back(name + " " + distrust);
      }
      continue;
    }
    const std::string source = (fs::path(shipped_directory) / name).string();
    const std::optional<std::string> bytes = dos::read_binary(source);
    if (!bytes) {
      result.error = "cannot read " + source;
      return result;
    }
    // The umask still applies: under 022, 0666 becomes 0644, while 0600 stays private to the
    // owner.
    const std::string problem = create_new_file(target, *bytes, name == kRunConfiguration ? 0600 : 0666);
    if (!problem.empty()) {
      result.error = "cannot write " + target.string() + ": " + problem;
      return result;
    }
    result.copied.push_back(name);
  }
  return result;
}

}  // namespace zk
