/*
 * Works out the source files and the destination first, then copies the files one at a time.
 * find_sources turns a name, a pattern or a directory into a list, and find_destination gives
 * either a place or the text of a refusal, so nothing is written until both are settled. copy_file
 * then checks, reads and replaces a single file and hands back any refusal as text, which
 * copy_command prints and turns into exit status 1.
 */
#include "interpreter/copy_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "interpreter/dos_path.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_replace.h"

namespace zk::batch {
namespace {

// The files a source names. As in DOS, each name is shown as it is copied
// when wildcards (or a directory, which stands for all its files) name them.
struct Sources {
  std::vector<std::string> files;
  bool shown = false;
};

Sources find_sources(DirectoryReader& directories, std::string_view source) {
  if (has_wildcards(split_path(posix_path(source)).name)) return {find_files(directories, source), true};
  const std::optional<std::string> found = find_entry(directories, source);
  // An empty list is how copy_command learns that nothing was found.
  if (!found) return {};
  if (is_directory(*found)) return {find_files(directories, with_slash(*found) + "*.*"), true};
  return {{*found}, false};
}

// Where the copies go: a directory (with its slash), and the file in it
// when the destination names one; without a file each copy keeps the
// source's name.
struct Destination {
  std::string directory;
  // The full path, directory included, not just a name; empty when the copies keep their own
  // names.
  std::string file;
};

// The destination, or the message that refuses it.
std::variant<Destination, std::string> find_destination(DirectoryReader& directories, std::string_view text) {
  if (text.empty()) return Destination{"./", ""};
  const PathParts parts = split_path(posix_path(text));
  if (has_wildcards(parts.directory) || has_wildcards(parts.name))
    return "Wildcards in the destination are not available on this system - " + std::string(text);
  if (const std::optional<std::string> found = find_entry(directories, text)) {
    if (is_directory(*found)) return Destination{with_slash(*found), ""};
    return Destination{split_path(*found).directory, *found};
  }
  // The destination does not exist yet, so only its directory has to; a bare name goes into the
  // current one.
  const std::optional<std::string> directory =
      parts.directory.empty() ? std::optional<std::string>("./") : find_entry(directories, parts.directory);
  if (!directory || !is_directory(*directory)) return "Path not found - " + std::string(text);
  return Destination{with_slash(*directory), with_slash(*directory) + parts.name};
}

std::string system_reason(int error) {
  return error != 0 ? std::strerror(error) : "the system gave no reason";
}

// Copies one file; the refusal's message, or none when copied.
std::optional<std::string> copy_file(const std::string& source, const std::string& target,
                                     const std::string& target_directory) {
  struct stat from {};
  struct stat to {};
  if (::stat(source.c_str(), &from) != 0)
    return "Cannot read " + shown_path(source) + ": " + system_reason(errno);
  // Device and inode are compared rather than the paths, so another spelling of the name or a link
  // to the source is caught too.
  if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
    return "File cannot be copied onto itself";
  if (::access(target_directory.c_str(), W_OK) != 0)
    return "Access denied - the folder " + shown_path(target_directory) + " cannot be written to";
  // Cleared so that system_reason cannot report an error left by an earlier call; 0 becomes "the
  // system gave no reason".
  errno = 0;
  const std::optional<std::string> bytes = dos::read_binary(source);
  if (!bytes) return "Cannot read " + shown_path(source) + ": " + system_reason(errno);
  errno = 0;
  // The mask passes on the read, write and execute bits only, so a set-user-ID bit on the source
  // is not asked for on a new copy.
  const dos::WriteRules rules{
      .new_file_mode = static_cast<unsigned>(from.st_mode & 0777), .follow_own_links = true, .durable = true};
  switch (dos::replace_file(target, *bytes, rules)) {
    case dos::WriteResult::Written:
      return std::nullopt;
    case dos::WriteResult::ForeignLink:
      return shown_path(target) + " is a link of another user; nothing was written";
    case dos::WriteResult::Failed:
      break;
  }
  return "Cannot write " + shown_path(target) + ": " + system_reason(errno) + "; it is unchanged";
}

}  // namespace

int copy_command(DirectoryReader& directories, const Console& console, std::string_view source,
                 std::string_view destination) {
  int copied = 0;
  bool refused = false;
  // Marks the command as failed without ending it, so the files after a refused one are still
  // tried.
  const auto refuse = [&](const std::string& message) {
    console.write_error(message + "\n");
    refused = true;
  };

  const Sources sources = find_sources(directories, source);
  const std::variant<Destination, std::string> found = find_destination(directories, destination);
  if (sources.files.empty()) {
    refuse("File not found - " + std::string(source));
  } else if (const std::string* message = std::get_if<std::string>(&found)) {
    refuse(*message);
  } else {
    const Destination& into = std::get<Destination>(found);
    // Tested before the loop, as each copy would otherwise replace the one before it. A pattern
    // that matches just one file may still be given a target file.
    if (sources.files.size() > 1 && !into.file.empty()) {
      refuse("Several files cannot be copied onto the one file " + std::string(destination));
    } else {
      for (const std::string& file : sources.files) {
        if (sources.shown) console.write(shown_path(file) + "\n");
        const std::string target = into.file.empty() ? into.directory + split_path(file).name : into.file;
        if (const std::optional<std::string> refusal = copy_file(file, target, into.directory)) {
          refuse(*refusal);
        } else {
          ++copied;
        }
      }
    }
  }
  // Printed after a refusal too; with nothing copied it shows 0, padded to nine places.
  console.write(format("%9d file(s) copied\n", copied));
  return refused ? 1 : 0;
}

}  // namespace zk::batch
