#pragma once
// The real terminal: ncursesw for terminfo and minimal-diff output, raw
// input bytes decoded by InputDecoder, SGR mouse reporting, and signals.

#include <memory>

#include "platform/terminal/terminal.h"

namespace zk {

class NcursesTerminal final : public Terminal {
 public:
  // Takes over the terminal (alternate screen, raw mode, mouse reporting).
  // Throws std::runtime_error when standard input or output is no terminal.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const ScreenImage& screen, const CursorState& cursor) override;
  void bell() override;
  std::optional<InputEvent> read_event(int timeout_ms) override;
  bool input_waiting() const override;
  void enter_shell_mode(Attribute output_attr) override;
  void leave_shell_mode() override;
  void repaint_all() override;
  void write_console(std::string_view text) override;
  bool end_requested() const override;
  bool take_interrupt() override;
  void restore() override;
  std::optional<std::uint8_t> shift_flags() override;

  bool has_mouse() const override;
  bool has_colour() const override;
  bool shift_flags_polled() const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zk
