#include "interpreter/script_runner.h"

#include <signal.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interpreter/child_process.h"
#include "interpreter/interrupt_catch.h"
#include "platform/base/text_format.h"
#include "platform/os/steady_clock.h"
#include "platform/os/unnamed_file.h"

extern char** environ;

namespace zk::batch {
namespace {

constexpr long long kSecondInterruptMs = 1000;
// The descriptor the shell reads the script from; closed again by the
// script's first line, so the commands do not inherit it. The shell's
// redirections reach only descriptors 0 to 9.
constexpr int kScriptFd = 9;

volatile std::sig_atomic_t g_interrupts = 0;
volatile std::sig_atomic_t g_leave = 0;
std::atomic<long long> g_last_interrupt_ms{0};
static_assert(std::atomic<long long>::is_always_lock_free);

void on_interrupt(int) {
  const long long now = os::steady_milliseconds();
  if (g_interrupts > 0 && now - g_last_interrupt_ms.load() < kSecondInterruptMs) g_leave = 1;
  g_last_interrupt_ms.store(now);
  g_interrupts = g_interrupts + 1;
}

void on_quit(int) {}

// Ctrl-C and Ctrl-\ reach the commands, which die of them; this process
// lives on to run the hand-over. Caught signals are back at their default in
// the programs it starts.
void catch_interrupts() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_interrupt;
  ::sigaction(SIGINT, &action, nullptr);
  action.sa_handler = on_quit;
  ::sigaction(SIGQUIT, &action, nullptr);
}

int run_script(const std::string& script) {
  // An interrupted command ends the script once it has ended: the shell
  // runs a trap only after the command in the foreground.
  const std::string text = "exec " + std::to_string(kScriptFd) + "<&-\ntrap 'exit " +
                           std::to_string(kInterruptedStatus) + "' INT\n" + script;
  const int fd = os::unnamed_file_holding(text, "zkcmd-script");
  if (fd < 0) {
    std::fprintf(stderr, "zkcmd: cannot hold the script: %s\n", std::strerror(errno));
    return 1;
  }
  // posix_spawn starts the shell without copying this process first.
  const std::string path = "/dev/fd/" + std::to_string(kScriptFd);
  char sh[] = "sh";
  std::vector<char*> argv = {sh, const_cast<char*>(path.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) {
    std::fprintf(stderr, "zkcmd: cannot start /bin/sh: %s\n", std::strerror(errno));
    ::close(fd);
    return 127;
  }
  ::posix_spawn_file_actions_adddup2(&actions, fd, kScriptFd);
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, "/bin/sh", &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::fprintf(stderr, "zkcmd: cannot start /bin/sh: %s\n", std::strerror(failed));
    ::close(fd);
    return 127;
  }
  ::close(fd);
  return wait_for_child(child);
}

// After an interrupt the menu comes back, unless a second Ctrl-C follows
// within a second of the first.
bool second_interrupt_follows() {
  std::fputs("\r\nzkcmd: interrupted; back to the menu (Ctrl-C again now leaves to the shell)\r\n", stderr);
  for (;;) {
    if (g_leave) return true;
    const long long left = g_last_interrupt_ms.load() + kSecondInterruptMs - os::steady_milliseconds();
    if (left <= 0) return g_leave != 0;
    timespec pause{left / 1000, static_cast<long>(left % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

Ran run_translation(const Translation& translation) {
  catch_interrupts();
  const int status = translation.script.empty() ? 0 : run_script(translation.script);
  if (translation.hand_over == Translation::HandOver::None) return {status};

  const bool interrupted = g_interrupts > 0 || status == kInterruptedStatus;
  if (g_leave) return {kInterruptedStatus};
  if (interrupted) {
    // Another batch is part of the user's commands, which the interrupt
    // ended; the start batch is the way back to the menu.
    if (translation.hand_over == Translation::HandOver::Batch) return {kInterruptedStatus};
    if (g_interrupts == 0) g_last_interrupt_ms.store(os::steady_milliseconds());
    if (second_interrupt_follows()) return {kInterruptedStatus};
  }
  if (translation.hand_over == Translation::HandOver::Batch) return {status, true};
  std::vector<char*> argv;
  std::vector<std::string> words = translation.command;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The batch taken over is ignoring Ctrl-C and Ctrl-\ from its first
  // instruction on, as ignored signals stay so across exec: an interrupt
  // while it starts cannot end it before it has set up its own handling.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGQUIT, SIG_IGN);
  ::execvp(argv[0], argv.data());
  std::fprintf(stderr, "zkcmd: cannot start %s: %s\n", visible_text(argv[0]).c_str(), std::strerror(errno));
  return {127};
}

}  // namespace zk::batch
