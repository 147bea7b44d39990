/*
 * Turns signals into flags that ordinary code collects later, and gives the terminal back when a
 * fatal signal ends the process. on_signal sets a flag and writes a byte to the wake descriptor;
 * the take_ functions read a flag and clear it. install comes before the terminal's modes are
 * changed, because the settings it reads are the ones the fatal handler restores. take_terminal
 * and give_back_terminal then mark the span in which that handler has anything to undo.
 */
#include "platform/terminal/terminal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/terminal/input_mode_sequences.h"
#include "platform/terminal/output_batch.h"

namespace zk::terminal_signals {
namespace {

volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_end_requested = 0;
volatile std::sig_atomic_t g_interrupted = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_stop_requested = 0;
// Nonzero between take_terminal and give_back_terminal; outside that span a fatal signal leaves
// the terminal alone.
volatile std::sig_atomic_t g_active = 0;
volatile std::sig_atomic_t g_kitty_pushed = 0;
volatile int g_wake_write_fd = -1;

// What the fatal-signal handler writes to give the terminal back, made
// ready before any fault can happen.
char g_exit_bytes[1024];
std::size_t g_exit_length = 0;
struct termios g_saved_termios;

// Signals handled while the terminal is ours; their earlier actions come
// back at uninstall.
constexpr std::array<int, 7> kHandledSignals = {SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT};
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
struct sigaction g_saved_actions[kHandledSignals.size()];
struct sigaction g_saved_fatal_actions[kFatalSignals.size()];

// The byte's value means nothing, as the flags tell what happened. A failed write is ignored,
// since the flag is already set.
void wake_reader() {
  const int fd = g_wake_write_fd;
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
}

void on_signal(int sig) {
  // The write in wake_reader may change errno, and the interrupted code may be just about to read
  // it.
  const int saved_errno = errno;
  switch (sig) {
    case SIGWINCH:
      g_resized = 1;
      break;
    case SIGTERM:
    case SIGHUP:
      g_end_requested = 1;
      break;
    case SIGINT:
      g_interrupted = 1;
      break;
    case SIGTSTP:
      g_stop_requested = 1;
      break;
    case SIGCONT:
      g_continued = 1;
      break;
    default:
      break;  // SIGQUIT: nothing to do
  }
  wake_reader();
  errno = saved_errno;
}

void on_fatal_signal(int sig) {
  // Held-back output is dropped first, so that the bytes below go straight out instead of into the
  // batch.
  output_batch::abandon();
  if (g_active) {
    if (g_kitty_pushed) write_all(STDOUT_FILENO, input_modes::kKittyPop, sizeof input_modes::kKittyPop - 1);
    write_all(STDOUT_FILENO, g_exit_bytes, g_exit_length);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  }
  // The action was reset to the default on entry, so the signal raised again
  // ends the process as it would have ended without us.
  ::raise(sig);
}

// Reads a request and clears it.
bool take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

}  // namespace

void install(int wake_fd) {
  ::tcgetattr(STDIN_FILENO, &g_saved_termios);
  g_wake_write_fd = wake_fd;
  g_end_requested = 0;
  g_resized = 0;
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns to look at the flags
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], &action, &g_saved_actions[i]);
  }
  struct sigaction fatal {};
  fatal.sa_handler = on_fatal_signal;
  sigemptyset(&fatal.sa_mask);
  // SA_RESETHAND restores the default action on entry, and SA_NODEFER leaves the signal unblocked,
  // so the raise in on_fatal_signal acts at once.
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    ::sigaction(kFatalSignals[i], &fatal, &g_saved_fatal_actions[i]);
  }
}

void uninstall() {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], &g_saved_actions[i], nullptr);
  }
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    ::sigaction(kFatalSignals[i], &g_saved_fatal_actions[i], nullptr);
  }
  // Cleared only after the handlers are gone; from here wake_reader writes nothing.
  g_wake_write_fd = -1;
}

bool terminal_taken() { return g_active != 0; }

void take_terminal(std::string_view exit_bytes) {
  // At most 1024 bytes are kept; anything longer is cut off there.
  g_exit_length = std::min(exit_bytes.size(), sizeof g_exit_bytes);
  std::memcpy(g_exit_bytes, exit_bytes.data(), g_exit_length);
  g_active = 1;
}

void give_back_terminal() { g_active = 0; }

void set_kitty_pushed(bool pushed) { g_kitty_pushed = pushed ? 1 : 0; }

bool take_resize() { return take(g_resized); }
void request_resize() { g_resized = 1; }
bool take_stop() { return take(g_stop_requested); }
void forget_stop() { g_stop_requested = 0; }
bool take_continue() { return take(g_continued); }
void forget_continue() { g_continued = 0; }
bool take_interrupt() { return take(g_interrupted); }
// Unlike the take_ functions this does not clear the flag: a request to end stands until the next
// install.
bool end_requested() { return g_end_requested != 0; }
void request_end() { g_end_requested = 1; }

// With on_signal in place SIGTSTP would only set a flag, so the default action is swapped in for
// the raise and the handler put back once the process runs again.
void stop_process() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction handled {};
  ::sigaction(SIGTSTP, &stop, &handled);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &handled, nullptr);
}

// A write may accept only part: if 4 of 10 bytes go out, the loop goes on with the other 6. An
// interrupted write is retried; any other error drops the rest without telling the caller.
void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace zk::terminal_signals
