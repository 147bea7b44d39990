#pragma once
// The mouse driver's model over the terminal's mouse reports: a pointer
// cell, the buttons, press and release counters, motion counters in
// mickeys, range limits and a shown/hidden pointer state. The terminal
// draws its own pointer, so showing and hiding only change the state.

#include <array>
#include <cstdint>
#include <utility>

#include "platform/terminal/terminal.h"

namespace zk {

class MouseDriver {
 public:
  static constexpr int kMickeysPerCell = 8;
  enum Button { kLeft = 0, kRight = 1 };
  // The buttons' bits in buttons().
  static constexpr std::uint8_t kLeftBit = 1 << kLeft, kRightBit = 1 << kRight;

  // Whether the terminal reports the mouse at all.
  void set_available(bool available) { available_ = available; }

  // Detects and resets the driver: the pointer is hidden in the middle of
  // the screen, the ranges are the whole screen and the counters are clear.
  // True when a mouse is present.
  bool reset();
  [[nodiscard]] bool present() const { return present_; }

  void show_pointer() { shown_ = true; }
  void hide_pointer() { shown_ = false; }
  [[nodiscard]] bool pointer_shown() const { return shown_; }

  // Puts the pointer on a cell (kept inside the ranges).
  void set_position(int row, int col);
  void limit_columns(int first, int last);
  void limit_rows(int first, int last);

  std::uint8_t buttons() const { return buttons_; }  // bit 0 left, bit 1 right
  int row() const { return row_; }
  int col() const { return col_; }

  // The motion since the last reading, in mickeys, each as the driver's
  // 16-bit unsigned value (a movement left or up is a large number).
  std::pair<std::uint16_t, std::uint16_t> read_motion();

  int presses(Button button) const { return presses_[button]; }
  int releases(Button button) const { return releases_[button]; }
  void clear_counters();

  // A report from the terminal.
  void on_report(const MouseReport& report);

 private:
  bool available_ = false;
  bool present_ = false;
  bool shown_ = false;
  int row_ = 12, col_ = 40;
  int first_row_ = 0, last_row_ = 24, first_col_ = 0, last_col_ = 79;
  std::uint8_t buttons_ = 0;
  std::uint16_t motion_x_ = 0, motion_y_ = 0;
  std::array<int, 2> presses_{}, releases_{};
};

}  // namespace zk
