#include "interpreter/copy_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "interpreter/dos_path.h"
#include "interpreter/interrupt_catch.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_replace.h"
#include "platform/os/foreign_links.h"

namespace zk::batch {
namespace {

// A path or a typed name in a message: file names may hold escape
// sequences, which must not reach the terminal as such.
std::string shown(std::string_view path) { return visible_text(shown_path(path)); }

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
    return "Wildcards in the destination are not available on this system - " + visible_text(text);
  if (const std::optional<std::string> found = find_entry(directories, text)) {
    if (is_directory(*found)) return Destination{with_slash(*found), ""};
    return Destination{split_path(*found).directory, *found};
  }
  const std::optional<std::string> directory =
      parts.directory.empty() ? std::optional<std::string>("./") : find_entry(directories, parts.directory);
  if (!directory || !is_directory(*directory)) return "Path not found - " + visible_text(text);
  return Destination{with_slash(*directory), with_slash(*directory) + parts.name};
}

std::string system_reason(int error) {
  return error != 0 ? std::strerror(error) : "the system gave no reason";
}

// Beyond the file size limit the system sends a signal that ends the
// process; ignored while COPY works, the write fails instead, so that the
// refusal says why. The signal's earlier handling is back afterwards.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() : previous_(::signal(SIGXFSZ, SIG_IGN)) {}
  ~FileSizeSignalIgnored() { ::signal(SIGXFSZ, previous_); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  sighandler_t previous_;
};

// What a copy of one file runs with: the progress line, and Ctrl-C.
struct CopyRun {
  CopyProgress& progress;
  const InterruptCatch& interrupts;
  bool& folder_swept;  // the destination folder's leftovers are gone
};

// Copies one file; the refusal's message, or none when copied.
std::optional<std::string> copy_file(const std::string& source, const std::string& target,
                                     const std::string& target_directory, const CopyRun& run) {
  struct stat from {};
  struct stat to {};
  if (::stat(source.c_str(), &from) != 0 || !dos::can_open_for_reading(source))
    return "Cannot read " + shown(source) + ": " + dos::read_failure_reason(source);
  if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
    return "File cannot be copied onto itself";
  // Another user's link to a folder is refused as a link to a file is.
  if (dos::passes_foreign_link(target_directory))
    return shown(target_directory) + " is a link of another user; nothing was written";
  if (::access(target_directory.c_str(), W_OK) != 0)
    return "Access denied - the folder " + shown(target_directory) + " cannot be written to";
  // A copy killed before it was complete may have left its bytes under a
  // temporary name where the file system could not keep them nameless; the
  // folder is swept once, before the first file copied into it.
  if (!std::exchange(run.folder_swept, true)) dos::remove_stale_temporary_files(target_directory);
  errno = 0;
  const dos::WriteRules rules{
      .new_file_mode = static_cast<unsigned>(from.st_mode & 0777), .follow_own_links = true, .durable = true};
  const dos::CopyWatch watch{
      .progress = [&](std::uint64_t done, std::uint64_t total) { run.progress.update(done, total); },
      .stop = [&] { return run.interrupts.caught(); }};
  switch (dos::copy_file(source, target, rules, watch)) {
    case dos::WriteResult::Written:
      return std::nullopt;
    case dos::WriteResult::ForeignLink:
      return shown(target) + " is a link of another user; nothing was written";
    case dos::WriteResult::Failed:
      break;
  }
  if (run.interrupts.caught()) return "Copy interrupted; " + shown(target) + " is unchanged";
  return "Cannot write " + shown(target) + ": " + system_reason(errno) + "; it is unchanged";
}

}  // namespace

int copy_command(DirectoryReader& directories, const Console& console, const Milliseconds& clock,
                 std::string_view source, std::string_view destination) {
  int copied = 0;
  bool refused = false;
  bool interrupted = false;
  const auto refuse = [&](const std::string& message) {
    console.write_error(message + "\n");
    refused = true;
  };

  const Sources sources = find_sources(directories, source);
  const std::variant<Destination, std::string> found = find_destination(directories, destination);
  if (sources.files.empty()) {
    refuse("File not found - " + visible_text(source));
  } else if (const std::string* message = std::get_if<std::string>(&found)) {
    refuse(*message);
  } else {
    const Destination& into = std::get<Destination>(found);
    if (sources.files.size() > 1 && !into.file.empty()) {
      refuse("Several files cannot be copied onto the one file " + visible_text(destination));
    } else {
      const InterruptCatch interrupts;
      const FileSizeSignalIgnored file_size_limit;
      bool folder_swept = false;
      for (const std::string& file : sources.files) {
        if (interrupts.caught()) break;
        if (sources.shown) console.write(shown(file) + "\n");
        const std::string target = into.file.empty() ? into.directory + split_path(file).name : into.file;
        std::optional<std::string> refusal;
        {
          CopyProgress progress(console, clock);
          refusal = copy_file(file, target, into.directory, {progress, interrupts, folder_swept});
        }
        if (refusal) {
          refuse(*refusal);
        } else {
          ++copied;
        }
      }
      interrupted = interrupts.caught();
    }
  }
  console.write(format("%9d file(s) copied\n", copied));
  if (interrupted) return kInterruptedStatus;
  return refused ? 1 : 0;
}

}  // namespace zk::batch
