#include "interpreter/command_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "interpreter/child_process.h"
#include "platform/os/account_files.h"
#include "platform/os/unnamed_file.h"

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

// The descriptor on which the shell finds its startup file, as /dev/fd/9;
// the file closes it again, so the user's commands do not inherit it.
constexpr int kStartupFd = 9;
constexpr const char* kStartupPath = "/dev/fd/9";

// The words that end the shell, defined after the user's own startup file.
constexpr const char* kExitWords =
    "EXIT() { exit \"$@\"; }\n"
    "Exit() { exit \"$@\"; }\n"
    "exec 9<&-\n";

enum class ShellFamily { Bash, Posix, Other };

ShellFamily family_of(const std::string& shell) {
  const std::string name = shell.substr(shell.rfind('/') + 1);
  if (name == "bash") return ShellFamily::Bash;
  for (const char* posix :
       {"sh", "dash", "ash", "ksh", "ksh93", "mksh", "lksh", "pdksh", "oksh", "yash", "posh"}) {
    if (name == posix) return ShellFamily::Posix;
  }
  return ShellFamily::Other;
}

// A text as one word of the shell, in single quotes.
std::string single_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char ch : text) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

// The environment of this process with ENV set to the value given.
std::vector<std::string> environment_with_env(const std::string& env) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("ENV=")) variables.emplace_back(*variable);
  }
  variables.push_back("ENV=" + env);
  return variables;
}

}  // namespace

ShellStart shell_start(const std::string& shell, const std::string& startup_path, const char* user_env) {
  switch (family_of(shell)) {
    case ShellFamily::Bash:
      return {.arguments = {"--rcfile", startup_path, "-i"},
              .env = std::nullopt,
              .commands = std::string("if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n") + kExitWords};
    case ShellFamily::Posix: {
      // ENV goes back to the user's value for the shells started from this one.
      const std::string restore =
          user_env ? "ENV=" + single_quoted(user_env) + "; export ENV\n" : std::string("unset ENV\n");
      const std::string user_file = user_env ? "if [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n" : std::string();
      return {.arguments = {"-i"}, .env = startup_path, .commands = restore + user_file + kExitWords};
    }
    case ShellFamily::Other:
      break;
  }
  return {};
}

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
  ShellStart start = shell_start(shell, kStartupPath, std::getenv("ENV"));
  // The startup file's text reaches the shell in a file without a name;
  // where none can be made the shell starts without it.
  const int startup_fd =
      start.commands ? os::unnamed_file_holding(*start.commands, "zkcmd-shell-startup") : -1;
  if (start.commands && startup_fd < 0) start = {};

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (start.commands) ::posix_spawn_file_actions_adddup2(&actions, startup_fd, kStartupFd);
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words = {shell};
  words.insert(words.end(), start.arguments.begin(), start.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  std::vector<char*> envp;
  if (start.env) {
    variables = environment_with_env(*start.env);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }

  pid_t child = -1;
  const int failed = ::posix_spawn(&child, shell.c_str(), &actions, &attributes, argv.data(),
                                   start.env ? envp.data() : environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (startup_fd >= 0) ::close(startup_fd);
  if (failed != 0) {
    console.write_error("Cannot start the shell " + shell + ": " + std::strerror(failed) + "\n");
    return 127;
  }
  return wait_for_child(child);
}

}  // namespace zk::batch
