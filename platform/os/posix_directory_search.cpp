#include "platform/os/posix_directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/os/directory_handle.h"
#include "platform/os/dos_names.h"
#include "platform/os/local_time.h"
#include "platform/os/short_name_ranks.h"

namespace zk {
namespace {

// The first batch is small, so the first entries come at once; later ones
// grow, so a large directory costs fewer passes for its generated names.
constexpr std::size_t kFirstBatch = 64;
constexpr std::size_t kLargestBatch = 1024;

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

// Names beginning with a dot are hidden; "." and ".." are listed apart.
bool is_hidden(const char* name) { return name[0] == '.'; }

// A second stream over the same directory, even when it has been renamed.
DirectoryHandle reopen_directory(int directory_fd) {
  const int fd = ::openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {nullptr, &::closedir};
  DirectoryHandle handle{::fdopendir(fd), &::closedir};
  if (!handle) ::close(fd);
  return handle;
}

class PosixDirectorySearch final : public DirectorySearch {
 public:
  PosixDirectorySearch(const std::optional<std::string>& directory, std::string_view pattern)
      : directory_(directory ? open_directory(*directory) : DirectoryHandle{nullptr, &::closedir}),
        pattern_(pattern) {
    if (!directory_) return;
    if (!is_root(fd())) {
      for (const char* name : {".", ".."}) {
        if (dos::matches_pattern(pattern_, name)) matching_.push_back({name, name});
      }
    }
  }

  std::optional<DirectoryEntry> next() override {
    while (directory_) {
      while (next_matching_ < matching_.size()) {
        Named& named = matching_[next_matching_++];
        // Gone since it was read: left out.
        std::optional<DirectoryEntry> entry = describe(fd(), named.posix_name.c_str());
        if (!entry) continue;
        entry->name = std::move(named.name);
        entry->posix_name = std::move(named.posix_name);
        return entry;
      }
      if (read_everything_) return std::nullopt;
      read_batch();
    }
    return std::nullopt;
  }

 private:
  struct Named {
    std::string posix_name;
    std::string name;  // 8.3; empty while a generated name is awaited
  };

  int fd() const { return ::dirfd(directory_.get()); }

  // The next batch's entries whose 8.3 names match, in directory order. A
  // name that needs a generated name is ranked only when it may match.
  void read_batch() {
    matching_.clear();
    next_matching_ = 0;
    std::vector<std::size_t> awaiting;
    while (matching_.size() < batch_size_) {
      const dirent* item = ::readdir(directory_.get());
      if (item == nullptr) {
        read_everything_ = true;
        break;
      }
      if (is_hidden(item->d_name)) continue;
      const dos::ShortForm form = dos::short_form(item->d_name);
      if (form.keeps_form) {
        std::string name = dos::kept_name(form);
        if (dos::matches_pattern(pattern_, name)) matching_.push_back({item->d_name, std::move(name)});
      } else if (dos::generated_name_may_match(pattern_, form)) {
        awaiting.push_back(matching_.size());
        matching_.push_back({item->d_name, ""});
      }
    }
    batch_size_ = std::min(batch_size_ * 2, kLargestBatch);
    if (awaiting.empty()) return;

    const std::vector<std::optional<std::string>> generated = generated_names(awaiting);
    for (std::size_t i = 0; i < awaiting.size(); ++i) {
      const std::optional<std::string>& name = generated[i];
      if (name && dos::matches_pattern(pattern_, *name)) matching_[awaiting[i]].name = *name;
    }
    std::erase_if(matching_, [](const Named& named) { return named.name.empty(); });
  }

  // The generated names of the awaiting entries; one pass over the
  // directory ranks them all.
  std::vector<std::optional<std::string>> generated_names(const std::vector<std::size_t>& awaiting) const {
    std::vector<std::string_view> long_names;
    for (const std::size_t i : awaiting) long_names.push_back(matching_[i].posix_name);
    ShortNameRanks ranks(std::move(long_names));
    // A directory gone meanwhile shows no names, so none is named.
    if (const DirectoryHandle again = reopen_directory(fd())) {
      while (const dirent* item = ::readdir(again.get())) {
        if (!is_hidden(item->d_name)) ranks.count(item->d_name);
      }
    }
    return ranks.generated_names();
  }

  DirectoryHandle directory_;
  std::string pattern_;
  std::vector<Named> matching_;
  std::size_t next_matching_ = 0;
  std::size_t batch_size_ = kFirstBatch;
  bool read_everything_ = false;
};

}  // namespace

std::unique_ptr<DirectorySearch> search_posix_directory(const std::optional<std::string>& directory,
                                                        std::string_view pattern) {
  return std::make_unique<PosixDirectorySearch>(directory, pattern);
}

}  // namespace zk
