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
#include <utility>
#include <vector>

#include "platform/os/local_time.h"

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

std::string interpreter_path(const std::string& program_dir) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] != '\0') return comspec;
  std::string own = program_dir + "/zkcmd";
  if (::access(own.c_str(), X_OK) == 0) return own;
  return "/bin/sh";
}

// Signals the child must find at their default action whatever this
// process does with them.
constexpr int kChildDefaultSignals[] = {SIGINT,   SIGQUIT, SIGTSTP, SIGTERM, SIGHUP,
                                        SIGWINCH, SIGCONT, SIGPIPE, SIGCHLD};

}  // namespace

void PosixCommandRunner::run(const std::string& line) {
  std::string program = interpreter_path(program_dir_);
  std::string dash_c = "-c";
  std::string command = line;
  std::vector<char*> argv = {program.data(), dash_c.data(), command.data(), nullptr};

  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) return;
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
  const int started = ::posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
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
