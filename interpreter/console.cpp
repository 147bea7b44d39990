#include "interpreter/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zk::batch {
namespace {

// How long the rest of a key's bytes (a function key sends several) may
// take to arrive after its first.
constexpr int kKeyBytesMs = 50;

void write_to(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::optional<std::string> read_standard_input_line() {
  std::string line;
  int c = 0;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  // A last line without a line end still counts; only an end of input with nothing before it gives
  // none.
  if (c == EOF && line.empty()) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

// One key from the terminal, whatever it is: the terminal's line editing,
// echo and signal keys are off while it waits, so Ctrl-C ends the wait as
// any key does. Keys typed before the wait began are dropped, and so is the
// rest of the key's sequence, which would otherwise reach the menu.
void wait_for_terminal_key() {
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios one_key = saved;
  one_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  one_key.c_cc[VMIN] = 1;
  one_key.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &one_key) == 0) {
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
    }
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    while (::poll(&input, 1, kKeyBytesMs) > 0 && ::read(STDIN_FILENO, &byte, 1) > 0) {
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

Console standard_console() {
  return {
      .read_line = read_standard_input_line,
      .wait_for_key = wait_for_terminal_key,
      .write = [](std::string_view text) { write_to(stdout, text); },
      .write_error = [](std::string_view text) { write_to(stderr, text); },
      .interactive = ::isatty(STDIN_FILENO) == 1,
      .shows_progress = ::isatty(STDOUT_FILENO) == 1,
  };
}

void pause_after_refusal(const Console& console) {
  if (!console.interactive) return;
  console.write("Press any key to continue...");
  console.wait_for_key();
  console.write("\n");
}

}  // namespace zk::batch
