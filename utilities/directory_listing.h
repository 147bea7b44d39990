#pragma once
// The directory listing of the utilities panel: the entries that match a
// filespec, four to a line, with the disk's volume label, a pause
// after every 14 lines and the number of files at the end.

#include <optional>
#include <string>

#include "platform/os/directory_reader.h"

namespace zk {

struct Zeltik;

// One column of a listing line: the name in 12 characters and "<DIR>" for
// an entry that is a directory and nothing else, or blanks when there is
// no entry.
std::string listing_column(const std::optional<DirectoryEntry>& entry);

void directory_listing(Zeltik& z);

}  // namespace zk
