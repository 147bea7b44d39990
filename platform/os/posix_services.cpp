#include "platform/os/posix_services.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/os/local_time.h"
#include "platform/os/unnamed_file.h"

extern char** environ;

namespace zk {

DateTime RealClock::now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return local_date_time(now.tv_sec, static_cast<int>(now.tv_nsec / 10000000));
}

void RealClock::sleep_ms(int ms) {
  if (ms <= 0) return;
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // A signal (a resize, say) cuts the sleep short; the rest is slept.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

PosixCommandRunner::PosixCommandRunner(std::string program_dir) : program_dir_(std::move(program_dir)) {}

namespace {

// The descriptor the project's interpreter, or /bin/sh in its place, reads
// the command line from. The shell's redirections reach only descriptors 0
// to 9.
constexpr int kLineFd = 9;

// How the command interpreter is started: its arguments, and the text it
// reads on kLineFd, if any. The user's own COMSPEC takes the line as its
// argument, as DOS gave it; the project's interpreter, and /bin/sh where it
// is missing, take it through the descriptor, so that a typed answer on the
// line never shows in the process list.
struct Invocation {
  std::vector<std::string> words;
  std::optional<std::string> on_descriptor;
};

Invocation interpreter_invocation(const std::string& program_dir, const std::string& line) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '\0') return {{comspec, "-c", line}, std::nullopt};
  const std::string fd = std::to_string(kLineFd);
  std::string own = program_dir + "/zkcmd";
  if (::access(own.c_str(), X_OK) == 0) return {{own, "--line-from-fd", fd}, line};
  // The script's first line closes the descriptor, so that the commands do
  // not inherit it.
  return {{"/bin/sh", "/dev/fd/" + fd}, "exec " + fd + "<&-\n" + line};
}

// Signals the child must find at their default action whatever this
// process does with them.
constexpr int kChildDefaultSignals[] = {SIGINT,   SIGQUIT, SIGTSTP, SIGTERM, SIGHUP,
                                        SIGWINCH, SIGCONT, SIGPIPE, SIGCHLD, SIGXFSZ};

}  // namespace

void PosixCommandRunner::run(const std::string& line) {
  Invocation invocation = interpreter_invocation(program_dir_, line);
  std::vector<char*> argv;
  for (std::string& word : invocation.words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int line_fd = invocation.on_descriptor
                          ? os::unnamed_file_holding(*invocation.on_descriptor, "zeltik-command-line")
                          : -1;
  if (invocation.on_descriptor && line_fd < 0) return;
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) {
    if (line_fd >= 0) ::close(line_fd);
    return;
  }
  if (line_fd >= 0) ::posix_spawn_file_actions_adddup2(&actions, line_fd, kLineFd);

  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    if (line_fd >= 0) ::close(line_fd);
    return;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : kChildDefaultSignals) sigaddset(&defaults, sig);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setsigmask(&attributes, &no_mask);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // Ctrl+C and Ctrl+\ at the command are for the command; this process
  // waits on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_int {};
  struct sigaction old_quit {};
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  pid_t child = -1;
  const int started = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (line_fd >= 0) ::close(line_fd);
  if (started == 0) {
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(child, &status, WUNTRACED);
      if (done < 0) {
        if (errno == EINTR) continue;
        break;
      }
      // A menu shell has no job control: a command stopped by Ctrl+Z would
      // leave both waiting for ever, so it is let go on at once. Ctrl+Z
      // stopped every process of the command (the interpreter, its shell
      // and what that runs), which share this process's group.
      if (WIFSTOPPED(status)) {
        ::kill(0, SIGCONT);
        continue;
      }
      break;
    }
  }
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
}

void let_oversized_writes_fail() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool take_start_batch_mark() {
  constexpr const char* kMark = "ZELTIK_START_BATCH";
  const char* value = std::getenv(kMark);
  const bool marked = value != nullptr && *value != '\0';
  ::unsetenv(kMark);
  return marked;
}

std::string executable_directory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string full(path, static_cast<std::size_t>(length));
  const auto slash = full.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return full.substr(0, slash);
}

}  // namespace zk
