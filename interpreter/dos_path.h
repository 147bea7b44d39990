#pragma once
// DOS paths on POSIX: one file system holds everything, so a drive letter
// ("C:") is dropped; backslashes separate names like slashes; a name is
// found as written or else by the 8.3 name the directory search gives it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/directory_reader.h"

namespace zk::batch {

// The path in POSIX form: without its drive letter, with slashes.
std::string posix_path(std::string_view dos_path);

// A path split after its last slash; the directory keeps that slash and is
// empty for a bare name.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts split_path(std::string_view posix_path);

bool has_wildcards(std::string_view name);
bool is_directory(const std::string& posix_path);
// The path with a slash at its end, as a directory to put names after.
std::string with_slash(std::string posix_path);

// The POSIX path of the existing entry that a DOS path names, each of its
// names found as written or by its 8.3 name; none when one is not found.
// A relative result starts with "./", so no name in it reads as a drive.
std::optional<std::string> find_entry(DirectoryReader& directories, std::string_view dos_path);

// The POSIX paths of the files (not directories) that a DOS filespec with
// wildcards in its last name matches, in the order of the directory search.
std::vector<std::string> find_files(DirectoryReader& directories, std::string_view dos_spec);

// The path as the user reads it: without the "./" that find_entry puts in
// front, nor a slash at its end.
std::string shown_path(std::string_view path);

}  // namespace zk::batch
