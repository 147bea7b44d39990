#pragma once
// Whether a file may carry commands for this user: a menu file, the run
// configuration, a batch the interpreter would run from the folder. In a
// folder others may write, anyone could plant such a file, and its commands
// would run as whoever uses the menu. So, as git's safe.directory and
// OpenSSH's StrictModes do, a file is trusted only when it belongs to the
// user or to root and nobody else may write it. A file that the group may
// write is the user's alone when the group is the owner's private group
// (the owner's primary group with no other member, as umask 002 systems
// make them). Beyond that, the user names what to trust in ZELTIK_TRUST,
// a colon-separated list: a folder (a full path) trusts every file in it,
// a group name trusts the files of that group that its members (or the
// user, or root) own. A file anyone may write is never trusted, nor is a
// folder anyone may write (a 1777 one) trusted as a whole. A name that is
// a link is judged as its owner's, whatever it points to.

#include <string>
#include <string_view>

#include "platform/os/account_files.h"

namespace zk::os {

constexpr const char* kTrustVariable = "ZELTIK_TRUST";

// The way to trust a file refused, for the messages that name it.
constexpr const char* kTrustAdvice =
    "if you trust who may write it, make it yours or root's and writable by nobody else, or name its "
    "folder or group in ZELTIK_TRUST (see zeltik(1))";

// What is known of a file when it is judged.
struct FileFacts {
  unsigned owner = 0;
  unsigned group = 0;
  unsigned mode = 0;   // the permission bits
  std::string folder;  // the folder holding it, as a full path without links
  bool anyone_may_write_folder = false;
};

// Why the file may not carry commands for the user, as "belongs to nobody",
// "belongs to you but may be written by the group staff" or "... by
// anyone"; "" when it may. trust_list is the value of ZELTIK_TRUST, its
// folders given as full paths without links.
std::string distrust_of(const FileFacts& file, unsigned user, std::string_view trust_list,
                        const AccountTexts& accounts);

// The same for a file of the system, judged for the effective user with
// the system's accounts and ZELTIK_TRUST: by its name, or (the file that is
// actually used) by its open descriptor. A file that cannot be examined
// is not trusted.
std::string distrust_of_file(const std::string& path);
std::string distrust_of_open_file(int fd, const std::string& path);

}  // namespace zk::os
