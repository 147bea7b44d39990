// zkcmd: the command interpreter ZELTIK starts its command lines with when
// COMSPEC is not set, as "zkcmd --line-from-fd 9" with the line on that
// descriptor, so that no typed answer on it shows in the process list; by
// hand it is "zkcmd -c LINE". It makes the DOS command lines of
// the menus work on POSIX: a line naming a batch file (NAME.BAT) runs that
// batch, every batch runs in one shell, the DOS forms without a POSIX
// meaning are translated, and a batch hands over to another batch or to
// the start batch as DOS did. The commands the utilities build (COMMAND,
// COPY, CHKDSK, TIME, DATE, FORMAT, DISKCOPY) it runs itself, as
// "zkcmd --utility WORD...". Its exit status is the last command's.

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "interpreter/batch_translator.h"
#include "interpreter/command_shell.h"
#include "interpreter/script_runner.h"
#include "interpreter/utility_commands.h"
#include "platform/base/program_info.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"

namespace {

bool is_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ends_with_bat(const std::string& word) {
  return word.size() > 4 && zk::upper_case(word.substr(word.size() - 4)) == ".BAT";
}

struct BatchSearch {
  std::string path;         // the batch to run, "" when none
  std::string passed_over;  // a batch not trusted with commands, and why
};

// Tells of a batch passed over, "NAME why", once in a run: the first word
// of a line is looked up twice.
void note_passed_over(const std::string& what) {
  static std::set<std::string> told;
  if (what.empty() || !told.insert(what).second) return;
  std::fprintf(stderr, "zkcmd: %s, so it was not run; %s\n", what.c_str(), zk::os::kTrustAdvice);
}

// NAME.BAT or NAME (with ".BAT" added) in the current directory, as typed
// or upper-cased, the way DOS names its files. In a shared folder anyone
// could plant one under the name of a command: a batch that is not trusted
// (file_trust.h) is passed over as if it were not there, and the user told.
BatchSearch find_batch(std::string_view word_view) {
  const std::string word(word_view);
  BatchSearch found;
  if (word.empty()) return found;
  std::vector<std::string> candidates;
  if (ends_with_bat(word)) {
    candidates = {word, zk::upper_case(word)};
  } else {
    candidates = {word + ".BAT", zk::upper_case(word) + ".BAT"};
  }
  for (const auto& candidate : candidates) {
    if (!is_file(candidate)) continue;
    const std::string distrust = zk::os::distrust_of_file(candidate);
    if (distrust.empty()) return {.path = candidate, .passed_over = ""};
    if (found.passed_over.empty()) found.passed_over = candidate + " " + distrust;
  }
  note_passed_over(found.passed_over);
  return found;
}

std::string batch_file(std::string_view word) { return find_batch(word).path; }

// Whether the file is a start batch, which says so on its second line.
bool says_start_batch(const std::string& place) {
  if (!is_file(place) || ::access(place.c_str(), X_OK) != 0) return false;
  const std::string head = zk::dos::read_binary(place, 512).value_or("");
  const std::size_t first_end = head.find('\n');
  if (!head.starts_with("#!") || first_end == std::string::npos) return false;
  const std::string_view second = std::string_view(head).substr(first_end + 1);
  return second.substr(0, second.find('\n')).find("ZELTIK start batch") != std::string_view::npos;
}

// The start batch a command word names, or "". The start batch that runs
// this interpreter names itself with --start-batch (own), and a line naming
// it by its bare name, in any case, hands back to it: its folder, often the
// menu folder, is not on the PATH the commands see. Any other start batch
// is found like any command, as the first program of its name on the PATH.
std::string start_batch(std::string_view word_view, const std::string& own) {
  const std::string word(word_view);
  if (word.empty()) return "";
  if (word.find('/') != std::string::npos) return says_start_batch(word) ? word : "";
  if (!own.empty() && zk::upper_case(word) == zk::upper_case(own.substr(own.rfind('/') + 1))) {
    return says_start_batch(own) ? own : "";
  }
  const char* path = std::getenv("PATH");
  const std::string_view dirs(path != nullptr ? path : "");
  for (std::size_t start = 0; path != nullptr && start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    const std::string dir(dirs.substr(start, end - start));
    const std::string place = (dir.empty() ? "." : dir) + "/" + word;
    if (is_file(place) && ::access(place.c_str(), X_OK) == 0) return says_start_batch(place) ? place : "";
    start = end + 1;
  }
  return "";
}

// Whether the locale's character set is UTF-8, as the C library reads it
// from the environment: the first of LC_ALL, LC_CTYPE and LANG that is set.
bool locale_is_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string upper = zk::upper_case(value);
    return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
  }
  return false;
}

std::string self_path() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "zkcmd";
  buffer[length] = '\0';
  return buffer;
}

int run_utility(int argc, char** argv) {
  zk::PosixDirectoryReader directories;
  const zk::batch::UtilityServices services{.console = zk::batch::standard_console(),
                                            .clock = zk::batch::real_system_clock(),
                                            .directories = directories,
                                            .shell = zk::batch::login_shell()};
  return zk::batch::run_utility_command(std::vector<std::string>(argv + 2, argv + argc), services);
}

// The translation of a command line: the batch it names, or the line
// itself. 0, or the exit status of a line that names a batch that is not
// there, is not trusted or cannot be read.
int translate_line(const std::string& line, const zk::batch::Lookup& lookup,
                   zk::batch::Translation& translation) {
  const std::vector<std::string> line_words = zk::batch::words_of(line);
  const bool names_batch = !line_words.empty() && !zk::batch::is_utility_command(line_words[0]);
  const BatchSearch search = names_batch ? find_batch(line_words[0]) : BatchSearch{};
  // The file is judged again as it is read: it may have been replaced.
  const zk::dos::CommandFile batch =
      search.path.empty() ? zk::dos::CommandFile{} : zk::dos::read_command_file(search.path);
  if (!batch.distrust.empty()) note_passed_over(search.path + " " + batch.distrust);
  const bool runs_batch = !search.path.empty() && batch.distrust.empty();
  if (!runs_batch && names_batch && ends_with_bat(line_words[0])) {
    if (search.path.empty() && search.passed_over.empty()) {
      std::fprintf(stderr, "zkcmd: %s: no such batch file\n", zk::visible_text(line_words[0]).c_str());
    }
    return 1;
  }
  if (!runs_batch) {
    translation = zk::batch::translate(line, {}, lookup, self_path());
    return 0;
  }
  if (!batch.bytes) {
    std::fprintf(stderr, "zkcmd: %s: cannot be read: %s\n", zk::visible_text(search.path).c_str(),
                 std::strerror(errno));
    return 1;
  }
  translation = zk::batch::translate(*batch.bytes, line_words, lookup, self_path());
  return 0;
}

constexpr std::string_view kStartBatchOption = "--start-batch";
constexpr std::string_view kLineFromFdOption = "--line-from-fd";

// The whole text of the descriptor named by its number, which is closed
// then, so the commands do not inherit it; nothing when it cannot be read.
std::optional<std::string> line_from_descriptor(const std::string& number) {
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 4) {
    return std::nullopt;
  }
  const int fd = std::stoi(number);
  // Opened anew through its name, the file is read from its start.
  std::optional<std::string> line = zk::dos::read_binary("/dev/fd/" + number);
  ::close(fd);
  return line;
}

}  // namespace

constexpr const char* kUsage =
    "usage: zkcmd [--start-batch FILE] -c COMMAND-LINE\n"
    "       zkcmd --line-from-fd FD\n"
    "\n"
    "The command interpreter of ZELTIK: runs one DOS command line on POSIX.\n"
    "A line naming a batch file (NAME or NAME.BAT) runs that batch in one shell,\n"
    "when it is trusted (yours or root's, and nobody else may write it);\n"
    "ECHO, drive lines such as C: and CD with backslashes do what they did on DOS;\n"
    "COMMAND, COPY, CHKDSK, TIME, DATE, FORMAT and DISKCOPY are run by zkcmd\n"
    "itself; every other line goes to /bin/sh.\n"
    "\n"
    "  -c LINE     run LINE (also /c, /C)\n"
    "  --start-batch FILE\n"
    "              given first, by the start batch MENU: a line naming it by\n"
    "              its bare name hands back to it, the file FILE\n"
    "  --line-from-fd FD\n"
    "              run the line read from descriptor FD, which is closed then\n"
    "              (how ZELTIK hands its lines over, out of the process list)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Example: zkcmd -c DEFAULT.BAT\n"
    "See zkcmd(1).\n";

int main(int argc, char** argv) {
  if (zk::answered_help_or_version(std::vector<std::string>(argv + 1, argv + argc), "zkcmd", kUsage))
    return 0;
  if (argc >= 3 && argv[1] == zk::batch::kUtilityOption) return run_utility(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  // The start batch that runs this interpreter names itself first.
  std::string own_start_batch;
  if (args.size() >= 2 && args[0] == kStartBatchOption) {
    own_start_batch = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  std::string line;
  if (args.size() == 2 && args[0] == kLineFromFdOption) {
    const std::optional<std::string> handed = line_from_descriptor(args[1]);
    if (!handed) {
      std::fprintf(stderr, "zkcmd: no command line can be read from descriptor %s\n",
                   zk::visible_text(args[1]).c_str());
      return 2;
    }
    line = *handed;
  } else if (args.size() >= 2 && (args[0] == "-c" || args[0] == "/c" || args[0] == "/C")) {
    line = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) line += " " + args[i];
  } else {
    std::fprintf(stderr, "usage: zkcmd -c COMMAND-LINE (zkcmd --help tells more)\n");
    return 2;
  }

  const zk::batch::Lookup lookup{
      .batch_file = batch_file,
      .start_batch = [&own_start_batch](std::string_view word) { return start_batch(word, own_start_batch); },
      .utf8_terminal = locale_is_utf8()};
  // The DEFAULT.BAT the start batch hands over is gone once it has been
  // read: in a folder several users share, one left behind would be
  // another user's file that nobody else may replace, and no choice of
  // theirs could be written.
  const bool start_batch_round = !own_start_batch.empty() && zk::upper_case(line) == "DEFAULT.BAT";
  // A batch handed over to runs next in this same process, which keeps the
  // process tree as flat as a DOS batch chain and the line out of argv.
  for (bool first = true;; first = false) {
    zk::batch::Translation translation;
    if (const int fault = translate_line(line, lookup, translation); fault != 0) return fault;
    if (first && start_batch_round) zk::dos::delete_file("DEFAULT.BAT");
    const zk::batch::Ran ran = zk::batch::run_translation(translation);
    if (!ran.batch_follows) return ran.status;
    line = translation.batch_line;
  }
}
