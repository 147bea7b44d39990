#pragma once
// COPY source [destination], as the DOS command interpreter had it: one
// file, or every file that wildcards in the source match, copied to a file
// or into a directory (the current one when none is given) under its own
// name. A copy replaces the destination whole or leaves it as it was; it
// streams the bytes, keeps the holes of a sparse file, shows how far it has
// come when it takes more than a moment, and stops at Ctrl-C.

#include <string_view>

#include "interpreter/console.h"
#include "interpreter/copy_progress.h"
#include "platform/os/directory_reader.h"

namespace zk::batch {

// 0 when every file was copied; 1 when one was refused (the message says
// why, and the file it was refused for is unchanged); kInterruptedStatus
// when Ctrl-C stopped it (the file it was copying is unchanged, and no
// file after it is copied). The clock times the progress line.
int copy_command(DirectoryReader& directories, const Console& console, const Milliseconds& clock,
                 std::string_view source, std::string_view destination);

}  // namespace zk::batch
