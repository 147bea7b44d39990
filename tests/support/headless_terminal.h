#pragma once
// The terminal of tests: it keeps the last presented screen for reading cell
// by cell, and plays a script of input events on a virtual clock.

#include <chrono>
#include <deque>
#include <string>
#include <variant>

#include "platform/os/clock.h"
#include "platform/terminal/bios_keys.h"
#include "platform/terminal/terminal.h"

namespace zk {

// A clock that moves only when told to (or when the program sleeps).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(DateTime start = {1992, 1, 5, 10, 30, 0, 0});
  DateTime now() override;
  void sleep_ms(int ms) override { advance_ms(ms); }
  void advance_ms(std::int64_t ms) { now_ += std::chrono::milliseconds(ms); }
  void set(DateTime when);

 private:
  std::chrono::sys_time<std::chrono::milliseconds> now_;
};

// Thrown when the program waits for input after the script has run out,
// which ends a test session.
struct ScriptFinished {};

class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(VirtualClock& clock) : clock_(clock) {}

  // --- the script: events arrive one per wait, pauses let time pass ------
  void type_key(std::uint16_t key) { script_.push_back(Step{event_of(key), 0}); }
  void type_text(const std::string& text);
  void send(const InputEvent& event) { script_.push_back(Step{event, 0}); }
  void pause_ms(std::int64_t ms) { script_.push_back(Step{std::nullopt, ms}); }
  // Keys typed ahead: already there when the program next looks. An Esc
  // typed ahead is not yet a key when first looked at (the real terminal
  // waits out the escape delay to tell it from a sequence); it comes to
  // the first wait.
  void type_ahead(std::uint16_t key) { script_.push_back(Step{event_of(key), 0, Ahead::Typed}); }
  void type_ahead_esc() { script_.push_back(Step{event_of(keys::kEsc), 0, Ahead::TellingFromASequence}); }
  // Mouse reports: the pointer moves to a cell with these buttons down.
  void mouse_at(int row, int col, std::uint8_t buttons);
  // A click as a hand makes it: a press of one button (bit 0 left, bit 1
  // right), the button held kClickHoldMs, and its release.
  static constexpr int kClickHoldMs = 150;
  void click(int row, int col, std::uint8_t button = 1);
  void request_end() { end_requested_ = true; }
  void interrupt() { interrupted_ = true; }
  void set_has_mouse(bool on) { has_mouse_ = on; }
  void set_has_colour(bool on) { has_colour_ = on; }
  void set_shift_flags(std::optional<std::uint8_t> flags) { shift_flags_ = flags; }
  // A change of the Shift keys as a terminal that reports them sends it
  // (bit 0 right, bit 1 left).
  void shift_state(std::uint8_t flags) {
    InputEvent event;
    event.kind = InputEvent::Kind::ShiftState;
    event.shift_flags = flags;
    send(event);
  }
  bool script_empty() const { return script_.empty(); }

  // --- what the user sees --------------------------------------------------
  const ScreenImage& screen() const { return screen_; }
  const CursorState& cursor() const { return cursor_; }
  // The characters of a row from a column, as CP437 bytes.
  std::string text_at(int row, int col, int length) const;
  Attribute attr_at(int row, int col) const { return screen_.at(row, col).attr; }
  int presents() const { return presents_; }
  int bells() const { return bells_; }
  bool in_shell_mode() const { return shell_mode_; }
  // The colours of plain output when shell mode was last entered.
  std::optional<Attribute> shell_output_attr() const { return shell_output_attr_; }
  bool restored() const { return restored_; }
  const std::string& console() const { return console_; }

  // --- Terminal --------------------------------------------------------------
  void present(const ScreenImage& screen, const CursorState& cursor) override;
  void bell() override { ++bells_; }
  std::optional<InputEvent> read_event(int timeout_ms) override;
  bool input_waiting() const override {
    return !script_.empty() && script_.front().ahead == Ahead::TellingFromASequence;
  }
  void enter_shell_mode(Attribute output_attr) override {
    shell_mode_ = true;
    shell_output_attr_ = output_attr;
  }
  void leave_shell_mode() override { shell_mode_ = false; }
  void repaint_all() override { ++full_repaints_; }
  int full_repaints() const { return full_repaints_; }
  void write_console(std::string_view text) override { console_ += text; }
  bool end_requested() const override { return end_requested_; }
  bool take_interrupt() override {
    const bool was = interrupted_;
    interrupted_ = false;
    return was;
  }
  void restore() override { restored_ = true; }
  bool has_mouse() const override { return has_mouse_; }
  bool has_colour() const override { return has_colour_; }
  std::optional<std::uint8_t> shift_flags() override { return shift_flags_; }

 private:
  enum class Ahead { No, Typed, TellingFromASequence };
  struct Step {
    std::optional<InputEvent> event;
    std::int64_t pause_ms;
    Ahead ahead = Ahead::No;
  };
  static InputEvent event_of(std::uint16_t key);

  VirtualClock& clock_;
  std::deque<Step> script_;
  ScreenImage screen_;
  CursorState cursor_;
  std::string console_;
  int presents_ = 0;
  int bells_ = 0;
  bool shell_mode_ = false;
  std::optional<Attribute> shell_output_attr_;
  int full_repaints_ = 0;
  bool restored_ = false;
  bool end_requested_ = false;
  bool interrupted_ = false;
  bool has_mouse_ = false;
  bool has_colour_ = true;
  std::optional<std::uint8_t> shift_flags_;
};

}  // namespace zk
