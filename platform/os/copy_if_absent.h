#pragma once
// Copying a file to a name where nothing is yet, never over anything.

#include <string>

namespace zk::os {

enum class AbsentCopy {
  Copied,   // the new file holds the source's bytes
  Present,  // something is at the target already (a dangling link too): left as it is
  Failed,   // error says why; no half-written file is left
};

struct AbsentCopyResult {
  AbsentCopy outcome = AbsentCopy::Failed;
  std::string error;  // "cannot read SOURCE" or "cannot write TARGET: reason"
};

// Copies source to target only when target is absent. The new file is
// created exclusively (O_EXCL), so a file made meanwhile is never
// overwritten, and gets the permissions given (under the umask).
AbsentCopyResult copy_if_absent(const std::string& source, const std::string& target, unsigned permissions);

}  // namespace zk::os
