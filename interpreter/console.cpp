/*
 * Connects a Console to the process's own streams; each write is flushed at once, so a prompt
 * without a line end shows before the read.
 */
#include "interpreter/console.h"

#include <unistd.h>

#include <cstdio>

namespace zk::batch {
namespace {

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

}  // namespace

Console standard_console() {
  return {
      .read_line = read_standard_input_line,
      .write = [](std::string_view text) { write_to(stdout, text); },
      .write_error = [](std::string_view text) { write_to(stderr, text); },
      .interactive = ::isatty(STDIN_FILENO) == 1,
  };
}

void pause_after_refusal(const Console& console) {
  if (!console.interactive) return;
  console.write("Press Enter to continue...");
  console.read_line();
}

}  // namespace zk::batch
