#pragma once
// What the monkey does at the keyboard and the mouse: one random action at
// a time, as a terminal would deliver it. Key events and mouse reports come
// as they are; escape sequences, pastes and raw bytes are bytes for the
// input decoder. The weights favour the main screen's letters and digits,
// Esc and Enter, so that every dialog is reached and left again.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/terminal.h"

namespace zk::monkey {

struct Action {
  std::vector<InputEvent> events = {};  // handed out as they are
  std::vector<std::string> feeds = {};  // bytes for the decoder, one feed each
  std::int64_t feed_gap_ms = 0;         // between two feeds: under or over the decoder's escape delay
  std::int64_t pause_ms = 0;            // time that passes with nothing typed
  bool interrupt = false;               // Ctrl-Break
  bool end_request = false;             // SIGTERM or SIGHUP
  std::string what;                     // for the log
};

class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : rng_(seed) {}

  // The next action. kitty: the terminal reports the Shift keys, which are
  // held now when shift_held.
  Action next(bool kitty, bool shift_held);

  // The passwords the settings hold now; now and then one is typed.
  std::function<std::vector<std::string>()> known_passwords;

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }

  Action key(std::uint16_t key, std::string what);
  Action bytes(std::string bytes, std::string what);
  Action typed_char(char ch);
  Action main_letter();
  Action digit();
  Action yes_no();
  Action esc();
  Action enter();
  Action space();
  Action printable();
  Action shift_down();
  Action interrupt();
  Action end_request();
  Action navigation_key();
  Action function_key();
  Action shifted_function_key();
  Action alt_key();
  Action ctrl_key();
  Action mouse();
  Action paste();
  Action invalid_utf8();
  Action non_ascii_text();
  Action long_input();
  Action garbage_sequence();
  Action password();
  Action pause();
  Action shift_change(bool down);
  std::string printable_text(int length);
  std::pair<int, int> mouse_cell();

  std::mt19937_64 rng_;
  bool kitty_ = false;
};

// An action's events and bytes in a form to read and to copy into a test.
std::string describe(const InputEvent& event);
std::string escaped(const std::string& bytes);

}  // namespace zk::monkey
