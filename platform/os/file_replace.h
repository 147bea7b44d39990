#pragma once
// Replacing a file whole, safely in a folder that others may share: the new
// bytes are written to a file with no name (or a recognisable temporary name
// where the file system cannot do that), made durable, and only then put in
// place, so the name always holds the old or the new bytes. A link at the
// name is followed only when its owner is the user or root, as the kernel's
// protected_symlinks does; a file whose links must not be followed at all
// has any link at its name replaced by the file itself. A file is never
// written in place: the user's own file keeps its mode, another user's is
// replaced by one of the user's with the mode of a new file, or, where the
// folder lets only its owner replace it (sticky), stays as it is.

#include <functional>
#include <string>
#include <string_view>

namespace zk::dos {

struct WriteRules {
  unsigned new_file_mode = 0666;  // POSIX bits of a new file, less the umask
  bool follow_own_links = true;   // false: a link at the name is never followed
  bool durable = true;            // on the disk before it takes the name
};

// Menu files; the run configuration and DEFAULT.BAT, which hold passwords
// and typed answers, are the user's alone when new. DEFAULT.BAT is written
// in folders where others can plant links, so no link is ever followed; it
// lives only until the start batch has run it and start-up deletes it, so
// it need not outlast a crash of the machine.
constexpr WriteRules kMenuFileRules{0666, true, true};
constexpr WriteRules kPrivateFileRules{0600, true, true};
constexpr WriteRules kBatchFileRules{0600, false, false};

enum class WriteResult {
  Written,
  ForeignLink,  // the name is a link of another user: nothing was written
  Failed,       // the old file, if any, is unchanged
};

[[nodiscard]] WriteResult replace_file(const std::string& name, std::string_view bytes,
                                       const WriteRules& rules);

// Puts the new bytes into fd, a fresh empty file open for writing; false,
// with errno set, when it could not. It is called again on another fresh
// file when the first cannot be given a name, so it starts from the
// beginning each time.
using ContentWriter = std::function<bool(int fd)>;

// The same for bytes too many to hold: the writer streams them in.
[[nodiscard]] WriteResult replace_file_from(const std::string& name, const ContentWriter& write_content,
                                            const WriteRules& rules);

// Removes, from the directory (the current one by default), the temporary
// files of this program that a writer killed mid-write left behind: those
// of the user whose writing process is gone.
void remove_stale_temporary_files(const std::string& directory = ".");

}  // namespace zk::dos
