#include "interpreter/command_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "interpreter/child_process.h"
#include "platform/os/account_files.h"

extern char** environ;

namespace zk::batch {
namespace {

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return path.starts_with('/') && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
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
  const std::vector<std::string_view> fields = os::account_line(passwd_text, 2, std::to_string(user_id));
  if (fields.size() != 7 || fields[6].empty()) return std::nullopt;
  return std::string(fields[6]);
}

std::string first_usable_shell(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (is_executable_file(candidate)) return candidate;
  }
  return "/bin/sh";
}

std::string login_shell() {
  std::vector<std::string> candidates;
  if (std::optional<std::string> shell =
          shell_in_password_file(os::system_account_texts().passwd, ::getuid())) {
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
