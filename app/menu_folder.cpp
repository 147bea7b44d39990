/*
 * Finds the shipped files and fills a menu folder from them. The path from shipped_files_directory
 * goes to make_menu_folder, which walks a fixed list of names and records each as copied or kept.
 * Nothing is printed here; the caller reports from the result.
 */
#include "app/menu_folder.h"

#include <filesystem>
#include <system_error>

#include "model/run_config.h"
#include "model/screen_file.h"
#include "platform/os/copy_if_absent.h"
#include "platform/os/file_trust.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// The run configuration and the menu file; the help file and the colour
// chart are only shown.
bool carries_commands(const std::string& name) { return name == kRunConfigFile || name == "ZELTIK.DAT"; }

// The run configuration alone stands for the whole set. With the error_code overload a missing
// directory gives false instead of an exception.
bool holds_shipped_files(const fs::path& directory) {
  std::error_code error;
  return fs::is_regular_file(directory / kRunConfigFile, error);
}

// The files a menu folder starts with.
const std::vector<std::string>& shipped_file_names() {
  static const std::vector<std::string> names = {kRunConfigFile, "ZELTIK.DAT", "ZELTIK.HLP", kScreenFileName};
  return names;
}

}  // namespace

// The first match wins: for /usr/local/bin that is /usr/local/share/zeltik, then
// /usr/local/bin/shipped. A trailing slash would make parent_path() drop only the slash.
std::string shipped_files_directory(const std::string& program_directory) {
  const fs::path program(program_directory);
  for (const fs::path& candidate : {program.parent_path() / "share" / "zeltik", program / "shipped"}) {
    if (holds_shipped_files(candidate)) return candidate.string();
  }
  return "";
}

MenuFolderResult make_menu_folder(const std::string& folder, const std::string& shipped_directory) {
  MenuFolderResult result;
  std::error_code error;
  fs::create_directories(folder, error);
  // create_directories also returns false for a folder that already exists, so the error code is
  // tested, not the return value.
  if (error || !fs::is_directory(folder)) {
    result.error = "cannot make the folder " + folder + ": " + (error ? error.message() : "not a folder");
    return result;
  }
  for (const std::string& name : shipped_file_names()) {
    const fs::path target = fs::path(folder) / name;
    const std::string source = (fs::path(shipped_directory) / name).string();
    const os::AbsentCopyResult copy =
        os::copy_if_absent(source, target.string(), name == kRunConfigFile ? 0600 : 0666);
    if (copy.outcome == os::AbsentCopy::Failed) {
      result.error = copy.error;
      return result;
    }
    if (copy.outcome == os::AbsentCopy::Copied) {
      result.copied.push_back(name);
      // A fresh copy skips the trust check below, which is for files that were there before.
      continue;
    }
    result.kept.push_back(name);
    if (carries_commands(name)) {
      const std::string distrust = os::distrust_of_file(target.string());
      if (!distrust.empty()) result.untrusted.push_back(name + " " + distrust);
    }
  }
  return result;
}

}  // namespace zk
