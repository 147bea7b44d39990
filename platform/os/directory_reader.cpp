#include "platform/os/directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include "platform/base/text_format.h"
#include "platform/os/dos_names.h"
#include "platform/os/local_time.h"

namespace zk {
namespace {

// udev keeps one link per file-system label here, named after the label
// and pointing at the disk that holds it. That is the disk's own label, the
// one a DOS volume label stands for; a file system without one (tmpfs, an
// overlay, most containers) has none, as a disk without a label.
constexpr const char* kLabelDirectory = "/dev/disk/by-label";

using DirectoryHandle = std::unique_ptr<DIR, int (*)(DIR*)>;

DirectoryHandle open_directory(const std::string& path) { return {::opendir(path.c_str()), &::closedir}; }

// An entry with the name it has in the POSIX directory.
struct Listed {
  std::string long_name;
  DirectoryEntry entry;
};

// The attribute, size and time of an entry that a listing can show.
std::optional<DirectoryEntry> describe(int directory_fd, const char* name) {
  struct stat info {};
  if (::fstatat(directory_fd, name, &info, 0) != 0) return std::nullopt;
  const bool is_directory = S_ISDIR(info.st_mode);
  if (!is_directory && !S_ISREG(info.st_mode)) return std::nullopt;
  DirectoryEntry entry;
  if (is_directory) {
    entry.attribute |= kDirectoryAttribute;
  } else {
    entry.size = static_cast<std::uint64_t>(info.st_size);
  }
  if ((info.st_mode & 0222) == 0 || ::faccessat(directory_fd, name, W_OK, AT_EACCESS) != 0) {
    entry.attribute |= kReadOnlyAttribute;
  }
  entry.modified = local_date_time(info.st_mtime);
  return entry;
}

// The root directory is its own parent.
bool is_root(int directory_fd) {
  struct stat self {};
  struct stat parent {};
  return ::fstatat(directory_fd, ".", &self, 0) == 0 && ::fstatat(directory_fd, "..", &parent, 0) == 0 &&
         self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

// Every entry the listing can show, with its 8.3 name: "." and ".." first,
// then the others in the order of the directory.
std::vector<Listed> read_directory(const std::string& path) {
  const DirectoryHandle directory = open_directory(path);
  if (!directory) return {};
  const int fd = ::dirfd(directory.get());
  std::vector<Listed> listed;
  if (!is_root(fd)) {
    for (const char* name : {".", ".."}) {
      if (std::optional<DirectoryEntry> entry = describe(fd, name)) {
        entry->name = name;
        entry->posix_name = name;
        listed.push_back({name, *entry});
      }
    }
  }
  const std::size_t first_named = listed.size();
  while (const dirent* item = ::readdir(directory.get())) {
    if (item->d_name[0] == '.') continue;
    if (std::optional<DirectoryEntry> entry = describe(fd, item->d_name)) {
      entry->posix_name = item->d_name;
      listed.push_back({item->d_name, *entry});
    }
  }
  std::vector<std::string> long_names;
  for (std::size_t i = first_named; i < listed.size(); ++i) long_names.push_back(listed[i].long_name);
  const std::vector<std::string> short_names = dos::short_names(long_names);
  for (std::size_t i = 0; i < short_names.size(); ++i) listed[first_named + i].entry.name = short_names[i];
  return listed;
}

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
    const std::vector<Listed> listed = read_directory(resolved);
    const std::string wanted = upper_case(name);
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const Listed& candidate) {
      return candidate.entry.name == wanted && (candidate.entry.attribute & kDirectoryAttribute) != 0;
    });
    if (found == listed.end()) return std::nullopt;
    resolved = child_path(resolved, found->long_name);
  }
  struct stat info {};
  if (::stat(resolved.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return resolved;
}

// A file specification split after its last separator.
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

namespace {

class ListedSearch final : public DirectorySearch {
 public:
  explicit ListedSearch(std::vector<DirectoryEntry> found) : found_(std::move(found)) {}
  std::optional<DirectoryEntry> next() override {
    if (next_ == found_.size()) return std::nullopt;
    return std::move(found_[next_++]);
  }

 private:
  std::vector<DirectoryEntry> found_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<DirectorySearch> PosixDirectoryReader::search(std::string_view file_spec) {
  const SplitSpec split = split_spec(file_spec);
  const std::optional<std::string> directory = resolve_directory(split.directory);
  std::vector<DirectoryEntry> found;
  if (directory) {
    for (Listed& listed : read_directory(*directory)) {
      if (dos::matches_pattern(split.pattern, listed.entry.name)) found.push_back(std::move(listed.entry));
    }
  }
  return std::make_unique<ListedSearch>(std::move(found));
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
