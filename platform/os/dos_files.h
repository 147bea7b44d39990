#pragma once
// The DOS file services the program uses, on POSIX files in the current
// directory. Text files are written with CR LF and read with the CR before
// each LF dropped. Every rewrite replaces the file whole (file_replace.h),
// so a crash, a kill or a full disk never leaves a half-written file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/file_copy.h"
#include "platform/os/file_replace.h"

namespace zk::dos {

// True when something of that name is there.
bool exists(const std::string& name);

// True when the file of that name (or the one a link of that name leads
// to) belongs to another user than this process's.
bool belongs_to_another_user(const std::string& name);
// True when the file exists and can be opened for reading.
bool can_open_for_reading(const std::string& name);

// The whole file (or its first limit bytes), as bytes, or nothing when it
// cannot be opened.
std::optional<std::string> read_binary(const std::string& name, std::size_t limit = std::string::npos);
// A file that carries commands (a menu file, the run configuration, a
// batch), read whole, and why the very file read may not be trusted with
// commands ("" when it may; file_trust.h). No bytes when it cannot be read.
struct CommandFile {
  std::optional<std::string> bytes;
  std::string distrust;
};
CommandFile read_command_file(const std::string& name);

// The whole file with every CR that stands before an LF removed.
std::optional<std::string> read_text(const std::string& name);

// Replaces the file with these bytes. A new file, and one that replaces
// another user's, gets the rules' mode less the umask; an existing one of
// the user's keeps its own. Unless written, the old file is unchanged.
[[nodiscard]] WriteResult write_binary(const std::string& name, std::string_view bytes,
                                       const WriteRules& rules = kMenuFileRules);
// The same for text: every LF is written as CR LF.
[[nodiscard]] WriteResult write_text(const std::string& name, std::string_view text,
                                     const WriteRules& rules = kMenuFileRules);
// Replaces the file target with a copy of the file source, streamed
// (file_copy.h), so a file of any size is copied in little memory. Failed,
// with errno EINTR, when the watch stopped it; the old target, if any, is
// then as it was, and no part of the copy is left.
[[nodiscard]] WriteResult copy_file(const std::string& source, const std::string& target,
                                    const WriteRules& rules, const CopyWatch& watch);

// Why a file of the current directory could not be read, or could not be
// written, in a few words for a message: "it is not there", "Permission
// denied", "the folder may not be written (Permission denied)", "the disk
// is full", "it belongs to another user, ..."...
std::string read_failure_reason(const std::string& name);
std::string write_failure_reason(const std::string& name);

// Deletes the file; a missing file is not an error.
void delete_file(const std::string& name);

// The current directory, and changing it.
std::string current_directory();
bool change_directory(const std::string& path);

std::string to_dos_text(std::string_view text);
std::string from_dos_text(std::string_view bytes);

}  // namespace zk::dos
