#pragma once
// Turns the bytes a terminal sends into input events: BIOS key codes, SGR
// mouse reports and kitty-protocol shift state. A pure function of the
// bytes and the time they arrived, so it is tested from strings.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal.h"

namespace zk {

class InputDecoder {
 public:
  // A lone ESC becomes the Esc key once this much time has passed without
  // the rest of a sequence.
  static constexpr std::int64_t kEscapeDelayMs = 25;

  InputDecoder();

  // Adds or replaces a whole sequence (from terminfo, say) for a key.
  void add_sequence(std::string_view sequence, std::uint16_t key);

  // Bytes that arrived at now_ms (milliseconds on any steady clock).
  void feed(std::string_view bytes, std::int64_t now_ms);

  // The next complete event, if any. What is still incomplete once
  // kEscapeDelayMs have passed is resolved: a lone ESC is the Esc key, ESC O
  // is Alt+O, and a cut-off sequence is dropped rather than typed.
  std::optional<InputEvent> next(std::int64_t now_ms);

  // When an incomplete sequence must be resolved, or -1 when none waits;
  // a caller blocks no longer than this.
  std::int64_t deadline() const;

  // True once the terminal answered the kitty keyboard protocol query.
  bool kitty_supported() const { return kitty_supported_; }

 private:
  // Decodes what pending_ holds; with resolve, nothing is left waiting.
  void decode(bool resolve);
  // Decodes one unit at the start of in and returns the bytes it took, or 0
  // when it must wait for more.
  std::size_t decode_one(std::string_view in, bool resolve);
  std::size_t decode_escape(std::string_view in, bool resolve);
  std::size_t decode_csi(std::string_view in, bool resolve);
  std::size_t decode_ss3(std::string_view in, bool resolve);
  std::size_t decode_utf8(std::string_view in, bool resolve);
  void handle_csi(std::string_view body, char final_byte);
  void handle_sgr_mouse(std::string_view body, char final_byte);
  void handle_legacy_mouse(std::string_view report);
  void handle_codepoint_key(std::uint32_t code, int modifiers, int event_type, std::string_view text);
  void push_key(std::uint16_t key);
  void push_mouse(int row, int col, bool motion);

  std::string pending_;
  std::int64_t pending_since_ = 0;
  std::map<std::string, std::uint16_t, std::less<>> sequences_;
  std::deque<InputEvent> ready_;
  std::uint8_t mouse_buttons_ = 0;
  std::uint8_t kitty_shift_ = 0;
  bool kitty_supported_ = false;
};

}  // namespace zk
