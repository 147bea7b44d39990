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
#include <string>
#include <vector>

#include "interpreter/batch_translator.h"
#include "interpreter/command_shell.h"
#include "interpreter/script_runner.h"
#include "interpreter/utility_commands.h"
#include "platform/base/program_info.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"

namespace {

bool is_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ends_with_bat(const std::string& word) {
  return word.size() > 4 && zk::upper_case(word.substr(word.size() - 4)) == ".BAT";
}

// NAME.BAT or NAME (with ".BAT" added) in the current directory, as typed
// or upper-cased, the way DOS names its files.
std::string batch_file(std::string_view word_view) {
  const std::string word(word_view);
  if (word.empty()) return "";
  std::vector<std::string> candidates;
  if (ends_with_bat(word)) {
    candidates = {word, zk::upper_case(word)};
  } else {
    candidates = {word + ".BAT", zk::upper_case(word) + ".BAT"};
  }
  for (const auto& candidate : candidates) {
    if (is_file(candidate)) return candidate;
  }
  return "";
}

// A start batch says so on its second line; it is found like any command.
bool is_start_batch(std::string_view word_view) {
  const std::string word(word_view);
  if (word.empty()) return false;
  std::vector<std::string> places;
  if (word.find('/') != std::string::npos) {
    places.push_back(word);
  } else if (const char* path = std::getenv("PATH")) {
    const std::string_view dirs(path);
    for (std::size_t start = 0; start <= dirs.size();) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string_view::npos) end = dirs.size();
      const std::string dir(dirs.substr(start, end - start));
      places.push_back((dir.empty() ? "." : dir) + "/" + word);
      start = end + 1;
    }
  }
  for (const auto& place : places) {
    if (!is_file(place) || ::access(place.c_str(), X_OK) != 0) continue;
    const std::string head = zk::dos::read_binary(place, 512).value_or("");
    const std::size_t first_end = head.find('\n');
    if (!head.starts_with("#!") || first_end == std::string::npos) return false;
    const std::string_view second = std::string_view(head).substr(first_end + 1);
    return second.substr(0, second.find('\n')).find("ZELTIK start batch") != std::string_view::npos;
  }
  return false;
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

constexpr const char* kLineFromFdOption = "--line-from-fd";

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
    "usage: zkcmd -c COMMAND-LINE\n"
    "\n"
    "The command interpreter of ZELTIK: runs one DOS command line on POSIX.\n"
    "A line naming a batch file (NAME or NAME.BAT) runs that batch in one shell;\n"
    "ECHO, drive lines such as C: and CD with backslashes do what they did on DOS;\n"
    "COMMAND, COPY, CHKDSK, TIME, DATE, FORMAT and DISKCOPY are run by zkcmd\n"
    "itself; every other line goes to /bin/sh.\n"
    "\n"
    "  -c LINE     run LINE (also /c, /C)\n"
    "  --line-from-fd FD\n"
    "              run the line read from descriptor FD, which is closed then\n"
    "              (how ZELTIK hands its lines over, out of the process list)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Example: zkcmd -c DEFAULT.BAT\n"
    "See zkcmd(1).\n";

int main(int argc, char** argv) {
  if (zk::answered_help_or_version(std::vector<std::string>(argv + 1, argv + argc), "zkcmd", kUsage)) return 0;
  if (argc >= 3 && argv[1] == zk::batch::kUtilityOption) return run_utility(argc, argv);
  std::string line;
  if (argc == 3 && std::strcmp(argv[1], kLineFromFdOption) == 0) {
    const std::optional<std::string> handed = line_from_descriptor(argv[2]);
    if (!handed) {
      std::fprintf(stderr, "zkcmd: no command line can be read from descriptor %s\n",
                   zk::visible_text(argv[2]).c_str());
      return 2;
    }
    line = *handed;
  } else if (argc >= 3 && (std::strcmp(argv[1], "-c") == 0 || std::strcmp(argv[1], "/c") == 0 ||
                           std::strcmp(argv[1], "/C") == 0)) {
    line = argv[2];
    for (int i = 3; i < argc; ++i) line += std::string(" ") + argv[i];
  } else {
    std::fprintf(stderr, "usage: zkcmd -c COMMAND-LINE (zkcmd --help tells more)\n");
    return 2;
  }

  const zk::batch::Lookup lookup{
      .batch_file = batch_file, .is_start_batch = is_start_batch, .utf8_terminal = locale_is_utf8()};
  const std::vector<std::string> line_words = zk::batch::words_of(line);
  zk::batch::Translation translation;
  const std::string batch =
      line_words.empty() || zk::batch::is_utility_command(line_words[0]) ? "" : batch_file(line_words[0]);
  if (!line_words.empty() && ends_with_bat(line_words[0]) && batch.empty()) {
    std::fprintf(stderr, "zkcmd: %s: no such batch file\n", line_words[0].c_str());
    return 1;
  }
  if (!batch.empty()) {
    const auto text = zk::dos::read_binary(batch);
    if (!text) {
      std::fprintf(stderr, "zkcmd: %s: cannot be read: %s\n", batch.c_str(), std::strerror(errno));
      return 1;
    }
    translation = zk::batch::translate(*text, line_words, lookup, self_path());
  } else {
    translation = zk::batch::translate(line, {}, lookup, self_path());
  }
  return zk::batch::run_translation(translation);
}
