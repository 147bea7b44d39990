#pragma once
// The monkey's terminal: each time the program waits for input it hands out
// the next random action, its bytes through the input decoder as a real
// terminal's would go. Time runs on the virtual clock: a little with every
// action, more in the pauses. The last screen presented is kept for the
// census of screens reached.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "hardening/monkey/random_input.h"
#include "hardening/monkey/wait_watch.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal.h"
#include "tests/support/headless_terminal.h"

namespace zk::monkey {

// Thrown when the program asks for input after the last action of the
// budget, which ends the monkey's run.
struct ActionsUsedUp {};

// The actions the whole run may hand out, and the events they became.
struct InputBudget {
  std::uint64_t actions_left = 0;
  std::uint64_t events = 0;     // key events, mouse reports and shift changes handed out
  std::uint64_t bytes_fed = 0;  // bytes through the decoder
};

// What kind of terminal the program runs on, chosen for each start.
struct TerminalKind {
  bool kitty = false;  // reports the Shift keys
  bool mouse = true;
  bool colour = true;
};

class MonkeyTerminal final : public Terminal {
 public:
  MonkeyTerminal(VirtualClock& clock, RandomInput& input, InputBudget& budget, InputLog& log,
                 WaitWatch& watch, TerminalKind kind)
      : clock_(clock), input_(input), budget_(budget), log_(log), watch_(watch), kind_(kind) {}

  // Called with each screen presented and each time the program waits
  // for input.
  std::function<void()> on_screen;

  const ScreenImage& screen() const { return screen_; }
  int presents() const { return presents_; }
  bool in_shell_mode() const { return shell_mode_; }
  const std::string& console() const { return console_; }

  void present(const ScreenImage& screen, const CursorState&) override;
  void bell() override {}
  std::optional<InputEvent> read_event(int timeout_ms) override;
  void enter_shell_mode(Attribute) override { shell_mode_ = true; }
  void leave_shell_mode() override { shell_mode_ = false; }
  void repaint_all() override {}
  void write_console(std::string_view text) override;
  bool end_requested() const override { return end_requested_; }
  bool take_interrupt() override;
  void restore() override {}
  std::optional<std::uint8_t> shift_flags() override;
  bool has_mouse() const override { return kind_.mouse; }
  bool has_colour() const override { return kind_.colour; }

 private:
  // A little virtual time for every action, as a typist needs.
  static constexpr std::int64_t kActionMs = 100;

  void carry_out(Action action);
  void feed(const std::string& bytes);
  std::optional<InputEvent> take_ready();

  VirtualClock& clock_;
  RandomInput& input_;
  InputBudget& budget_;
  InputLog& log_;
  WaitWatch& watch_;
  TerminalKind kind_;
  InputDecoder decoder_;
  std::int64_t decoder_ms_ = 0;
  std::deque<InputEvent> ready_;
  std::int64_t pause_left_ms_ = 0;
  std::uint8_t shift_flags_ = 0;
  bool end_requested_ = false;
  bool interrupted_ = false;
  bool shell_mode_ = false;
  ScreenImage screen_;
  int presents_ = 0;
  std::string console_;
};

}  // namespace zk::monkey
