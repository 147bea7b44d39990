/*
 * Turns terminal reports into state that callers poll: a pointer cell, held buttons, click counts
 * and summed motion. on_report compares each report with the state the last one left, so reports
 * must come in order, and it ignores them until reset has found a mouse.
 */
#include "platform/kit/mouse_driver.h"

#include <algorithm>

#include "platform/terminal/screen_image.h"

namespace zk {

bool MouseDriver::reset() {
  // A change made by set_available takes effect only here.
  present_ = available_;
  shown_ = false;
  first_row_ = 0;
  last_row_ = kScreenRows - 1;
  first_col_ = 0;
  last_col_ = kScreenCols - 1;
  row_ = kScreenRows / 2;
  col_ = kScreenCols / 2;
  motion_x_ = motion_y_ = 0;
  clear_counters();
  return present_;
}

void MouseDriver::set_position(int row, int col) {
  row_ = std::clamp(row, first_row_, last_row_);
  col_ = std::clamp(col, first_col_, last_col_);
}

void MouseDriver::limit_columns(int first, int last) {
  // The limits may come in either order; the pointer moves into the new range at once.
  first_col_ = std::min(first, last);
  last_col_ = std::max(first, last);
  set_position(row_, col_);
}

void MouseDriver::limit_rows(int first, int last) {
  first_row_ = std::min(first, last);
  last_row_ = std::max(first, last);
  set_position(row_, col_);
}

std::pair<std::uint16_t, std::uint16_t> MouseDriver::read_motion() {
  const auto motion = std::make_pair(motion_x_, motion_y_);
  motion_x_ = motion_y_ = 0;
  return motion;
}

void MouseDriver::clear_counters() {
  presses_ = {};
  releases_ = {};
}

void MouseDriver::on_report(const MouseReport& report) {
  if (!present_) return;
  // Beyond the screen (a larger terminal) nothing is drawn: the pointer
  // stays where it was and a button goes up there but never down.
  if (!ScreenImage::contains(report.row, report.col)) {
    // The report is run again at the current cell with only buttons already held: held 3 and
    // reported 1 counts a right release, while held 0 and reported 1 changes nothing.
    MouseReport released = report;
    released.row = row_;
    released.col = col_;
    released.buttons = static_cast<std::uint8_t>(report.buttons & buttons_);
    if (released.buttons != buttons_) on_report(released);
    return;
  }
  const int old_row = row_, old_col = col_;
  // Motion is measured after clamping, so pushing against a range edge adds none. One column to
  // the left adds -8, stored as 65528 from zero.
  set_position(report.row, report.col);
  // The counters wrap as the driver's 16-bit registers do.
  motion_x_ = static_cast<std::uint16_t>(motion_x_ + (col_ - old_col) * kMickeysPerCell);
  motion_y_ = static_cast<std::uint16_t>(motion_y_ + (row_ - old_row) * kMickeysPerCell);
  for (int button : {kLeft, kRight}) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1 << button);
    if ((report.buttons & bit) && !(buttons_ & bit)) ++presses_[button];
    if (!(report.buttons & bit) && (buttons_ & bit)) ++releases_[button];
  }
  buttons_ = report.buttons;
}

}  // namespace zk
