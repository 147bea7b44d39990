#pragma once
// The directory search over one POSIX directory: its entries with their
// 8.3 names (see dos_names.h), attributes, sizes and times, those whose
// 8.3 names match a DOS pattern, in the order of the directory.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/directory_reader.h"

namespace zk {

// Finds nothing when there is no directory or it cannot be read. The
// directory is read in batches; a batch of names that need generated 8.3
// names, and may match, costs one more pass over the directory's names.
// A directory changed during the search may give names of the state it
// had at each batch.
std::unique_ptr<DirectorySearch> search_posix_directory(const std::optional<std::string>& directory,
                                                        std::string_view pattern);

}  // namespace zk
