/*
 * Turns DOS paths into POSIX ones and looks them up on disk. posix_path only rewrites text;
 * find_entry then walks the result name by name, trying each as written before asking a directory
 * search for its short name. find_files resolves the directory part through find_entry and leaves
 * the wildcards of the last name to the search.
 */
#include "interpreter/dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/base/text_format.h"

namespace zk::batch {
namespace {

// access follows symbolic links, so a link to nothing counts as missing.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The entry of the directory (a POSIX path ending in a slash) whose 8.3
// name is the name given.
std::optional<DirectoryEntry> entry_by_short_name(DirectoryReader& directories, const std::string& directory,
                                                  std::string_view name) {
  const std::string wanted = upper_case(name);
  const std::unique_ptr<DirectorySearch> search = directories.search(directory + std::string(name));
  while (std::optional<DirectoryEntry> entry = search->next()) {
    // The comparison is literal, so an entry the search returns under another short name is passed
    // over.
    if (entry->name == wanted) return entry;
  }
  return std::nullopt;
}

}  // namespace

std::string posix_path(std::string_view dos_path) {
  // Only the letter and colon go: "C:\A" becomes "/A", while "C:A" becomes the relative "A".
  if (dos_path.size() >= 2 && dos_path[1] == ':' && std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    dos_path.remove_prefix(2);
  }
  std::string path(dos_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

PathParts split_path(std::string_view posix_path) {
  const std::size_t slash = posix_path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(posix_path)};
  // "A/B.TXT" gives "A/" and "B.TXT"; "A/" gives "A/" and an empty name.
  return {std::string(posix_path.substr(0, slash + 1)), std::string(posix_path.substr(slash + 1))};
}

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool is_directory(const std::string& posix_path) {
  struct stat info {};
  return ::stat(posix_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string with_slash(std::string posix_path) {
  // An empty path would become "/", the root, so callers pass a path that is not empty.
  if (!posix_path.ends_with('/')) posix_path += '/';
  return posix_path;
}

std::optional<std::string> find_entry(DirectoryReader& directories, std::string_view dos_path) {
  const std::string path = posix_path(dos_path);
  std::string found = path.starts_with('/') ? "/" : "./";
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    // Without a slash the whole rest is taken; npos + 1 would wrap to 0 and the loop would never
    // end.
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    // Doubled and trailing slashes give empty names. ".." is not skipped but looked up like other
    // names.
    if (name.empty() || name == ".") continue;
    found = with_slash(found);
    // The name as written comes first, so it wins over another entry whose short name is the same.
    if (exists(found + std::string(name))) {
      found += name;
      continue;
    }
    const std::optional<DirectoryEntry> entry = entry_by_short_name(directories, found, name);
    if (!entry) return std::nullopt;
    found += entry->posix_name;
  }
  return found;
}

std::vector<std::string> find_files(DirectoryReader& directories, std::string_view dos_spec) {
  const PathParts parts = split_path(posix_path(dos_spec));
  const std::optional<std::string> directory =
      parts.directory.empty() ? std::optional<std::string>("./") : find_entry(directories, parts.directory);
  // find_entry also accepts a plain file, which cannot be searched.
  if (!directory || !is_directory(*directory)) return {};
  const std::string in = with_slash(*directory);
  std::vector<std::string> files;
  const std::unique_ptr<DirectorySearch> search = directories.search(in + parts.name);
  while (std::optional<DirectoryEntry> entry = search->next()) {
    if ((entry->attribute & kDirectoryAttribute) == 0) files.push_back(in + entry->posix_name);
  }
  return files;
}

std::string shown_path(std::string_view path) {
  if (path.starts_with("./")) path.remove_prefix(2);
  // The size test keeps the root "/" whole.
  if (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path.empty() ? "." : std::string(path);
}

}  // namespace zk::batch
