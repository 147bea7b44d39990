#include "interpreter/command_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "interpreter/child_process.h"
#include "platform/os/dos_files.h"

extern char** environ;

namespace zk::batch {
namespace {

// The password file is read directly: in a statically linked program the
// name service's libraries behind getpwuid cannot be loaded safely. Users
// known only to a directory service have their shell in $SHELL.
constexpr const char* kPasswordFile = "/etc/passwd";

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return path.starts_with('/') && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The fields of a line, split at the colons.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t colon = line.find(':', start);
    fields.push_back(
        line.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return fields;
    start = colon + 1;
  }
}

// Signals of the terminal as the shell meets them: Ctrl-C and Ctrl-\ are
// the shell's to handle, and this process, which waits, ignores them while
// it waits, as system() does.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~TerminalSignalsIgnored() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

}  // namespace

std::optional<std::string> shell_in_password_file(std::string_view passwd_text, unsigned user_id) {
  const std::string wanted = std::to_string(user_id);
  for (std::size_t start = 0; start < passwd_text.size();) {
    std::size_t end = passwd_text.find('\n', start);
    if (end == std::string_view::npos) end = passwd_text.size();
    const std::vector<std::string_view> fields = fields_of(passwd_text.substr(start, end - start));
    start = end + 1;
    if (fields.size() == 7 && fields[2] == wanted) {
      if (fields[6].empty()) return std::nullopt;
      return std::string(fields[6]);
    }
  }
  return std::nullopt;
}

std::string first_usable_shell(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (is_executable_file(candidate)) return candidate;
  }
  return "/bin/sh";
}

std::string login_shell() {
  std::vector<std::string> candidates;
  if (const std::optional<std::string> text = dos::read_binary(kPasswordFile)) {
    if (std::optional<std::string> shell = shell_in_password_file(*text, ::getuid()))
      candidates.push_back(*shell);
  }
  if (const char* shell = std::getenv("SHELL")) candidates.emplace_back(shell);
  return first_usable_shell(candidates);
}

int run_shell(const std::string& shell, const Console& console) {
  const TerminalSignalsIgnored ignored;
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string program = shell;
  char* argv[] = {program.data(), nullptr};
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, shell.c_str(), nullptr, &attributes, argv, environ);
  ::posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    console.write_error("Cannot start the shell " + shell + ": " + std::strerror(failed) + "\n");
    return 127;
  }
  return wait_for_child(child);
}

}  // namespace zk::batch
