// The zeltik executable: ZELTIK on the real terminal, clock, command
// interpreter, directories and hardware of a POSIX system. Before any of
// that, it answers --help and --version, and --init makes a menu folder.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/menu_folder.h"
#include "app/program.h"
#include "platform/base/program_info.h"
#include "platform/os/directory_reader.h"
#include "platform/os/file_trust.h"
#include "platform/os/hardware_probes.h"
#include "platform/os/posix_services.h"
#include "platform/terminal/ncurses_terminal.h"

namespace {

// Handed to answered_help_or_version in main. The default folder it states for --init is the one
// default_menu_folder works out, so the two must change together.
constexpr const char* kUsage =
    "usage: zeltik [MENU-FILE PAGE CHOICE]\n"
    "       zeltik --init [FOLDER]\n"
    "\n"
    "ZELTIK, a full-screen menu shell for an 80x25 text terminal. It shows the\n"
    "menu file (ZELTIK.DAT unless given) of the current folder, which must hold\n"
    "ZK-RUN.CFG, at the page and choice given; a chosen command is written to\n"
    "DEFAULT.BAT for the start batch MENU to run, which then starts the menu\n"
    "again. Start it with MENU in a menu folder.\n"
    "\n"
    "  --init [FOLDER]  make a menu folder from the shipped files (default\n"
    "                   $ZELTIK_HOME, else ~/zeltik); files there are kept\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Keys: the digits run a choice, F1 is help, Q quits; hold Shift (or press\n"
    "Shift+F1 to Shift+F10), or press U, for the utilities panel. See zeltik(1).\n";

// An empty variable counts as unset. With ZELTIK_HOME unset and HOME=/home/user the result is
// /home/user/zeltik; with neither set it is ./zeltik, under the current directory.
std::string default_menu_folder() {
  if (const char* home = std::getenv("ZELTIK_HOME"); home && *home) return home;
  const char* user_home = std::getenv("HOME");
  return std::string(user_home && *user_home ? user_home : ".") + "/zeltik";
}

// Returns the exit code: 0 when no step failed and no kept file was refused, else 1. args still
// includes --init itself, so a size of 2 means a folder was named, in args[1].
int init_menu_folder(const std::vector<std::string>& args) {
  const std::string folder = args.size() == 2 ? args[1] : default_menu_folder();
  const std::string shipped = zk::shipped_files_directory(zk::executable_directory());
  if (shipped.empty()) {
    std::fprintf(stderr,
                 "zeltik: the shipped files are not beside this program (share/zeltik/); reinstall it\n");
    return 1;
  }
  const zk::MenuFolderResult result = zk::make_menu_folder(folder, shipped);
  // Both lists are printed before the error is looked at: a copy that fails part-way leaves the
  // earlier files in place, and the result still lists them.
  for (const std::string& name : result.copied)
    std::printf("zeltik: made %s/%s\n", folder.c_str(), name.c_str());
  for (const std::string& name : result.kept) {
    std::printf("zeltik: kept %s/%s, which was there already\n", folder.c_str(), name.c_str());
  }
  if (!result.error.empty()) {
    std::fprintf(stderr, "zeltik: %s\n", result.error.c_str());
    return 1;
  }
  // A folder with a file zeltik will not use is not ready.
  for (const std::string& refusal : result.untrusted) {
    // Each refusal begins with the file name, so the folder and a slash in front of it make a
    // path, with the reason after it.
    std::fprintf(stderr, "zeltik: %s/%s, so zeltik will not use it; %s\n", folder.c_str(), refusal.c_str(),
                 zk::os::kTrustAdvice);
  }
  if (!result.untrusted.empty()) return 1;
  std::printf("zeltik: the menu folder %s is ready; start the menu there with: cd %s && MENU\n",
              folder.c_str(), folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (zk::answered_help_or_version(args, "zeltik", kUsage)) return 0;
  // Called ahead of both --init and the menu run, so that it is in effect for the files either one
  // writes.
  zk::let_oversized_writes_fail();
  if (!args.empty() && args[0] == "--init" && args.size() <= 2) return init_menu_folder(args);
  try {
    // The platform is built from these objects and must not outlive them. Locals are destroyed in
    // reverse order, so declaring it last makes it go first.
    zk::NcursesTerminal terminal;
    zk::RealClock clock;
    zk::PosixCommandRunner commands(zk::executable_directory());
    zk::PosixDirectoryReader directories;
    zk::LinuxHardwareProbes probes;
    zk::Platform platform(terminal, clock, commands, directories, probes);
    // The program leaves the process where it ends, the terminal given back.
    platform.end_program.exit_process_with([&terminal](int code) {
      // std::exit does not unwind the stack, so the terminal's destructor would not run; the
      // screen has to be restored by hand first.
      terminal.restore();
      std::exit(code);
    });
    return zk::run_program(args, platform,
                           zk::take_start_batch_mark() ? zk::StartedBy::StartBatch : zk::StartedBy::Hand);
  } catch (const std::exception& error) {
    // The objects of the try block are already destroyed here, the terminal among them, so the
    // message is printed after its destructor has run.
    std::fprintf(stderr, "zeltik: %s\n", error.what());
    return 1;
  }
}
