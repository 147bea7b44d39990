#pragma once
// Where the utility commands talk to the user: the standard input and
// output of the command screen, behind a seam so tests script the answers
// and read what was written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zk::batch {

struct Console {
  std::function<std::optional<std::string>()> read_line;  // without its line end; none at end of input
  std::function<void()> wait_for_key;                     // one key, not echoed
  std::function<void(std::string_view)> write;            // standard output
  std::function<void(std::string_view)> write_error;      // standard error
  bool interactive = false;                               // standard input is a terminal
  bool shows_progress = false;                            // standard output is a terminal
};

Console standard_console();

// The copy, time and date dialogs close the command screen as soon as the
// command ends, so a refusal waits for a key where someone can press it.
void pause_after_refusal(const Console& console);

}  // namespace zk::batch
