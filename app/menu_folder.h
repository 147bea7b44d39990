#pragma once
// Making a user's menu folder from the shipped files (zeltik --init): the
// run configuration, the demo menu, the help file and the colour chart.

#include <string>
#include <vector>

namespace zk {

// Where the shipped files are for a program in program_directory: the
// installed share/zeltik beside its bin/, else the build's shipped/.
// Empty when neither holds them.
std::string shipped_files_directory(const std::string& program_directory);

struct MenuFolderResult {
  std::vector<std::string> copied;  // file names, in shipped order
  std::vector<std::string> kept;    // there already: never overwritten
  // Kept files that carry commands but are not trusted with them
  // (file_trust.h): "NAME why" for each, such as "ZK-RUN.CFG belongs to bob".
  std::vector<std::string> untrusted;
  std::string error;  // empty when every file is there now
};

// Creates the folder (and its parents) when missing and copies each shipped
// file that is not there yet; a file that is there is left as it is. The
// run configuration, which holds the passwords, is made private (0600).
MenuFolderResult make_menu_folder(const std::string& folder, const std::string& shipped_directory);

}  // namespace zk
