#include "platform/os/directory_reader.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/base/text_format.h"
#include "platform/os/directory_handle.h"
#include "platform/os/dos_names.h"
#include "platform/os/posix_directory_search.h"

namespace zk {
namespace {

// udev keeps one link per file-system label here, named after the label
// and pointing at the disk that holds it. That is the disk's own label, the
// one a DOS volume label stands for; a file system without one (tmpfs, an
// overlay, most containers) has none, as a disk without a label.
constexpr const char* kLabelDirectory = "/dev/disk/by-label";

// A DOS path in POSIX form: without its drive letter, with slashes.
std::string posix_form(std::string_view dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':' && std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    dos_path.remove_prefix(2);
  }
  std::string path(dos_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string child_path(const std::string& directory, std::string_view name) {
  return directory == "/" ? "/" + std::string(name) : directory + "/" + std::string(name);
}

// The subdirectory whose 8.3 name is the name, whatever its case.
std::optional<std::string> found_by_short_name(const std::string& directory, std::string_view name) {
  const std::string wanted = upper_case(name);
  const std::unique_ptr<DirectorySearch> search = search_posix_directory(directory, wanted);
  while (const std::optional<DirectoryEntry> entry = search->next()) {
    if (entry->name == wanted && (entry->attribute & kDirectoryAttribute) != 0) {
      return child_path(directory, entry->posix_name);
    }
  }
  return std::nullopt;
}

// The POSIX directory that a path in POSIX form names, each name found as
// written or else by its 8.3 name; none when a name is not found or the
// path ends at something that is not a directory.
std::optional<std::string> resolve_directory(std::string_view path) {
  std::string resolved = path.starts_with('/') ? "/" : ".";
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    if (name.empty()) continue;
    const std::string as_written = child_path(resolved, name);
    if (::access(as_written.c_str(), F_OK) == 0) {
      resolved = as_written;
      continue;
    }
    const std::optional<std::string> found = found_by_short_name(resolved, name);
    if (!found) return std::nullopt;
    resolved = *found;
  }
  struct stat info {};
  if (::stat(resolved.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return resolved;
}

// A filespec split after its last separator.
struct SplitSpec {
  std::string directory;  // POSIX form, with its trailing slash
  std::string pattern;
};

SplitSpec split_spec(std::string_view file_spec) {
  const std::string path = posix_form(file_spec);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// udev writes each character that may not stand in a link name as \xHH.
std::string decoded_label(std::string_view link_name) {
  std::string label;
  for (std::size_t i = 0; i < link_name.size(); ++i) {
    if (link_name[i] == '\\' && i + 3 < link_name.size() && link_name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(link_name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(link_name[i + 3]))) {
      label += static_cast<char>(std::stoi(std::string(link_name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      label += link_name[i];
    }
  }
  return label;
}

}  // namespace

std::unique_ptr<DirectorySearch> PosixDirectoryReader::search(std::string_view file_spec) {
  const SplitSpec split = split_spec(file_spec);
  return search_posix_directory(resolve_directory(split.directory), split.pattern);
}

std::optional<std::string> PosixDirectoryReader::volume_label(std::string_view file_spec) {
  const SplitSpec split = split_spec(file_spec);
  const std::optional<std::string> directory = resolve_directory(split.directory);
  struct stat disk {};
  if (!directory || ::stat(directory->c_str(), &disk) != 0) return std::nullopt;
  const DirectoryHandle labels = open_directory(kLabelDirectory);
  if (!labels) return std::nullopt;
  while (const dirent* item = ::readdir(labels.get())) {
    struct stat device {};
    if (::fstatat(::dirfd(labels.get()), item->d_name, &device, 0) != 0 || !S_ISBLK(device.st_mode) ||
        device.st_rdev != disk.st_dev) {
      continue;
    }
    const std::string label = dos::label_as_found(decoded_label(item->d_name));
    if (!dos::matches_pattern(split.pattern, label)) return std::nullopt;
    return label;
  }
  return std::nullopt;
}

std::optional<DiskSpace> PosixDirectoryReader::disk_space(std::string_view directory) {
  const std::optional<std::string> resolved = resolve_directory(posix_form(directory));
  struct statvfs info {};
  if (!resolved || ::statvfs(resolved->c_str(), &info) != 0) return std::nullopt;
  return DiskSpace{static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize,
                   static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize};
}

}  // namespace zk
