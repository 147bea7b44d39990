#pragma once
// The one seam between the window kit and whatever shows the screen and
// delivers input: a real terminal (ncurses) or the headless backend of tests.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/screen_image.h"

namespace zk {

// A mouse report in screen cells, 0-based.
struct MouseReport {
  int row = 0;
  int col = 0;
  std::uint8_t buttons = 0;  // bit 0 left, bit 1 right, after this report
  bool motion = false;       // the pointer moved without a button change
};

struct InputEvent {
  enum class Kind { Key, Mouse, ShiftState };
  Kind kind = Kind::Key;
  std::uint16_t key = 0;         // BIOS key code (scan code << 8 | character)
  MouseReport mouse{};           // Kind::Mouse
  std::uint8_t shift_flags = 0;  // Kind::ShiftState: bit 0 right, bit 1 left
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen and the cursor. Only what changed needs to be written.
  virtual void present(const ScreenImage& screen, const CursorState& cursor) = 0;
  virtual void bell() = 0;

  // Waits at most timeout_ms for one input event.
  virtual std::optional<InputEvent> read_event(int timeout_ms) = 0;
  // True while input has come that is not yet an event: an ESC, or the
  // start of a sequence, that waits out the escape delay to be told from
  // the rest of a key. read_event gives it within that delay.
  virtual bool input_waiting() const { return false; }

  // Hands the terminal to ordinary line output (a command being run, the
  // fatal-error message) and takes it back. What the command wrote stays on
  // the terminal until the program draws over it. Plain output meanwhile
  // shows in the colours of output_attr.
  virtual void enter_shell_mode(Attribute output_attr) = 0;
  virtual void leave_shell_mode() = 0;
  // The terminal's contents are not what was last presented (a command
  // wrote over them): the next present writes every cell.
  virtual void repaint_all() = 0;
  // Text for standard output, written while in shell mode.
  virtual void write_console(std::string_view text) = 0;

  // True once a signal asked the program to end (SIGTERM, SIGHUP).
  virtual bool end_requested() const { return false; }
  // True once after each interrupt (SIGINT, the Ctrl-Break of a terminal),
  // which does not end the program.
  virtual bool take_interrupt() { return false; }
  // Puts the terminal back as the program found it, for good.
  virtual void restore() = 0;
  // The shift state of the keyboard where the terminal can tell it.
  virtual std::optional<std::uint8_t> shift_flags() { return std::nullopt; }
  // True when the terminal reports the mouse.
  virtual bool has_mouse() const { return false; }
  // False when the terminal shows no colours (or the user asked for none),
  // so the screen is seen as on a monochrome adapter.
  virtual bool has_colour() const { return true; }
  // True when the shift state can only be learnt by asking again and again
  // (the Linux console), so waits must be short.
  virtual bool shift_flags_polled() const { return false; }
};

}  // namespace zk
