// save_driver: the program's own saving code, run over and over in a folder
// for the kill test (kill_test.sh), which kills it at random moments.
//
//   save_driver versions DIR    writes DIR/A and DIR/B, each holding the menu
//                               file, ZK-RUN.CFG, DEFAULT.BAT and the file
//                               COPY.DAT of that version, and DIR/first,
//                               holding DEFAULT.BAT as it stands between its
//                               creation and its close
//   save_driver start DIR       does in DIR what the program's start does to
//                               the files a killed writer left, then copies
//                               into DIR/into, as the next COPY does, and ends
//   save_driver save DIR [--named-temporaries] [--cycles N]
//                               the start, then "saving" on standard output,
//                               then save cycles (version A, then B, and so
//                               on) until killed, or N of them
//
// A save cycle is what the program does: the menu file rewritten after a
// change, ZK-RUN.CFG saved, DEFAULT.BAT created with its first line and
// closed with its commands (as when the user is asked something on the
// way, the case with two writes); and what zkcmd's COPY does, the version's
// COPY.DAT (from DIR/../A or DIR/../B) copied into DIR/into, a folder the
// start does not look in. --named-temporaries refuses O_TMPFILE, as a file
// system without it does, so the writes take the named temporary files.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "core/fatal_error.h"
#include "core/menu_book_file.h"
#include "core/run_config_file.h"
#include "core/zeltik.h"
#include "interpreter/copy_command.h"
#include "model/menu_file.h"
#include "model/return_menu.h"
#include "platform/help/platform.h"
#include "platform/kit/program_exit.h"
#include "platform/os/directory_reader.h"
#include "platform/os/dos_files.h"
#include "tests/support/silent_terminal.h"
#include "platform/os/file_replace.h"
#include "platform/os/hardware_probes.h"
#include "platform/os/posix_services.h"
#include "run/batch_file.h"

namespace {

bool refuse_unnamed_files = false;

}  // namespace

// The driver is linked with --wrap=open: every open of the program comes
// here first.
extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  if (refuse_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return __real_open(path, flags, mode);
}

namespace {

constexpr const char* kUsage =
    "usage: save_driver versions DIR\n"
    "       save_driver start DIR\n"
    "       save_driver save DIR [--named-temporaries] [--cycles N]\n";
constexpr const char* kBatchFirstLine = "ECHO OFF";
// The folder the copies go into, in the run folder.
constexpr const char* kCopyFolder = "into";

// No screen: only a fatal error's text is shown, on standard error.
class ConsoleTerminal final : public zk::test::SilentTerminal {
 public:
  void write_console(std::string_view text) override {
    std::fprintf(stderr, "save_driver: fatal error %.*s", static_cast<int>(text.size()), text.data());
  }
};
// What one save cycle writes.
struct Version {
  zk::MenuBook book;
  zk::RunConfig config;  // a fresh record, so the bytes saved do not depend on earlier saves
  std::string batch_commands;
  std::string copied;     // the folder (beside the run folder) whose COPY.DAT is copied
  std::string copy_data;  // the bytes of that COPY.DAT: several pieces of the copy's
};

// A: the return menu and few settings. B: three pages, other settings
// spread over the whole record, and a longer batch.
Version version_a() {
  Version a;
  a.book.menu_file_name = "ZELTIK.DAT";
  zk::fill_return_menu(a.book);
  a.config.program_start_name = "MENU";
  a.config.menu_title = "Kill test, version A";
  a.batch_commands = "CD /\n./MENU ZELTIK.DAT 1 1\n";
  a.copied = "../A";
  a.copy_data = std::string(3 << 20, 'a') + "end of A";
  return a;
}

Version version_b() {
  Version b = version_a();
  b.book.page_count = 3;
  for (int number = 1; number <= b.book.page_count; ++number) {
    zk::MenuPage& page = b.book.page(number);
    page.name = "Page " + std::to_string(number) + " of version B";
    for (int slot = 1; slot <= 8; ++slot) {
      zk::Choice& choice = page.slot(slot);
      choice.set_name("Choice " + std::to_string(slot) + " on page " + std::to_string(number));
      choice.description = "Runs the editor on the notes of week " + std::to_string(number * 10 + slot);
      choice.path = "CD /home/notes\nEDIT WEEK" + std::to_string(number * 10 + slot) + ".TXT";
    }
  }
  b.book.current_page = 2;
  b.book.current_choice = 7;
  b.config.menu_editing_allowed = 'Y';
  b.config.screen_blank_time = 300;
  b.config.menu_title = "Kill test, version B, with a longer title";
  b.config.quit_password = "OPEN SESAME";
  b.config.f10_dos_command = "CHKDSK";
  b.config.f10_command_options = "/F /V";
  b.config.f10_prompt_required = 'Y';
  b.batch_commands = "CD /home/notes\nEDIT WEEK27.TXT\nCD /\n./MENU ZELTIK.DAT 2 7\n";
  b.copied = "../B";
  // Zeros in the middle, which the copy through the buffer leaves as a hole.
  b.copy_data = std::string(1 << 20, 'b') + std::string(4 << 20, '\0') + std::string(2 << 20, 'B');
  return b;
}

// COPY, as zkcmd runs it, with nothing shown but its refusals.
void copy_into_folder(zk::Zeltik& z, const std::string& copied) {
  zk::PosixDirectoryReader directories;
  // Not interactive: nothing is read from it.
  const zk::batch::Console console{.read_line = [] { return std::optional<std::string>(); },
                                   .wait_for_key = [] {},
                                   .write = [](std::string_view) {},
                                   .write_error =
                                       [](std::string_view text) {
                                         std::fprintf(stderr, "save_driver: COPY: %.*s",
                                                      static_cast<int>(text.size()), text.data());
                                       }};
  if (zk::batch::copy_command(directories, console, zk::os::steady_milliseconds, copied + "/COPY.DAT",
                              kCopyFolder) != 0)
    zk::fatal_error(z, zk::kFatalFileError, "COPY into " + std::string(kCopyFolder) + " failed");
}

// The menu file, ZK-RUN.CFG and DEFAULT.BAT of the version.
void save_files(zk::Zeltik& z, const Version& version) {
  z.book = version.book;
  z.config = version.config;
  zk::write_menu_book(z, z.book.menu_file_name.str());
  zk::save_run_config(z);
  zk::BatchFile batch(z, kBatchFirstLine);
  batch.create_on_disk();
  batch.write(version.batch_commands);
  batch.close();
}

void save_cycle(zk::Zeltik& z, const Version& version) {
  save_files(z, version);
  copy_into_folder(z, version.copied);
}

void enter(zk::Zeltik& z, const std::string& folder) {
  if (!zk::dos::change_directory(folder)) {
    zk::fatal_error(z, zk::kFatalFileError, "cannot change to the folder " + folder);
  }
}

// What the program's start does with the files of a writer that was killed.
// It also deletes DEFAULT.BAT, which the start batch has run by then; here
// DEFAULT.BAT is one of the files under test, so it stays. The folder the
// copies go into is looked after by the next copy into it: one of A's.
void start(zk::Zeltik& z, const std::string& folder, const Version& a) {
  enter(z, folder);
  zk::dos::remove_stale_temporary_files();
  if (!zk::dos::exists(kCopyFolder) && ::mkdir(kCopyFolder, 0777) != 0)
    zk::fatal_error(z, zk::kFatalFileError, "cannot make the folder " + std::string(kCopyFolder));
  copy_into_folder(z, a.copied);
}

// Into the folders A, B and first of dir, which exist.
void write_versions(zk::Zeltik& z, const std::string& dir, const Version& a, const Version& b) {
  const std::string home = zk::dos::current_directory();
  for (const auto& [name, version] : {std::pair{"/A", &a}, std::pair{"/B", &b}}) {
    enter(z, dir + name);
    save_files(z, *version);
    if (zk::dos::write_binary("COPY.DAT", version->copy_data) != zk::dos::WriteResult::Written)
      zk::fatal_error(z, zk::kFatalFileError, "cannot write COPY.DAT");
    enter(z, home);
  }
  enter(z, dir + "/first");
  zk::BatchFile(z, kBatchFirstLine).close();
}

// Saves cycles, A and B by turns, beginning with the version the menu file
// does not hold now, so that every save changes the files.
void save_cycles(zk::Zeltik& z, const Version& a, const Version& b, long cycles) {
  const auto menu_file = zk::dos::read_text(a.book.menu_file_name.str());
  bool next_is_a = !(menu_file && *menu_file == zk::format_menu_text(a.book));
  std::puts("saving");
  std::fflush(stdout);
  for (long done = 0; cycles < 0 || done < cycles; ++done) {
    save_cycle(z, next_is_a ? a : b);
    next_is_a = !next_is_a;
  }
}

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return usage();
  const std::string& mode = args[0];
  const std::string& folder = args[1];
  long cycles = -1;
  for (std::size_t at = 2; at < args.size(); ++at) {
    if (mode == "save" && args[at] == "--named-temporaries") {
      refuse_unnamed_files = true;
    } else if (mode == "save" && args[at] == "--cycles" && at + 1 < args.size()) {
      char* end = nullptr;
      cycles = std::strtol(args[++at].c_str(), &end, 10);
      if (*end != '\0' || cycles < 0) return usage();
    } else {
      return usage();
    }
  }
  if (mode != "versions" && mode != "start" && mode != "save") return usage();

  ConsoleTerminal terminal;
  zk::RealClock clock;
  zk::PosixCommandRunner commands(zk::executable_directory());
  zk::PosixDirectoryReader directories;
  zk::LinuxHardwareProbes probes;
  zk::Platform platform(terminal, clock, commands, directories, probes);
  zk::ProgramState program(platform);
  zk::Zeltik& z = program.z;
  const Version a = version_a();
  const Version b = version_b();
  try {
    if (mode == "versions") {
      write_versions(z, folder, a, b);
    } else {
      start(z, folder, a);
      if (mode == "save") save_cycles(z, a, b, cycles);
    }
  } catch (const zk::ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}
