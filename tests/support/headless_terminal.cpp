/*
 * Plays a scripted queue of input events and pauses against a clock that moves only when told to.
 * The queueing methods append steps at the back; read_event takes them from the front, handing out
 * one event per call or spending waiting time on a pause. Each call to present replaces the kept
 * screen and cursor, which the tests then read back cell by cell.
 */
#include "tests/support/headless_terminal.h"

#include <algorithm>

#include "platform/terminal/bios_keys.h"

namespace zk {

using namespace std::chrono;

VirtualClock::VirtualClock(DateTime start) { set(start); }

void VirtualClock::set(DateTime when) {
  const sys_days day = year_month_day{year{when.year}, month{static_cast<unsigned>(when.month)},
                                      std::chrono::day{static_cast<unsigned>(when.day)}};
  now_ = time_point_cast<milliseconds>(day) + hours{when.hour} + minutes{when.minute} + seconds{when.second} +
         milliseconds{when.hundredths * 10};
}

DateTime VirtualClock::now() {
  // Rounding down to whole days splits the time point into a date and a time of day. The
  // hundredths are cut, not rounded: 995 ms gives 99.
  const sys_days day = floor<days>(now_);
  const year_month_day ymd{day};
  const hh_mm_ss time{now_ - day};
  DateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(time.hours().count());
  out.minute = static_cast<int>(time.minutes().count());
  out.second = static_cast<int>(time.seconds().count());
  out.hundredths = static_cast<int>(time.subseconds().count() / 10);
  return out;
}

InputEvent HeadlessTerminal::event_of(std::uint16_t key) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = key;
  return event;
}

void HeadlessTerminal::type_text(const std::string& text) {
  for (unsigned char ch : text) type_key(keys::key_for_char(ch));
}

void HeadlessTerminal::mouse_at(int row, int col, std::uint8_t buttons) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = MouseReport{row, col, buttons, false};
  send(event);
}

// Queues three steps, so the release comes only after waits have used up the hold time on the
// clock.
void HeadlessTerminal::click(int row, int col, std::uint8_t button) {
  mouse_at(row, col, button);
  pause_ms(kClickHoldMs);
  mouse_at(row, col, 0);
}

std::string HeadlessTerminal::text_at(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c < kScreenCols; ++c) {
    out += static_cast<char>(screen_.at(row, c).ch);
  }
  return out;
}

void HeadlessTerminal::present(const ScreenImage& screen, const CursorState& cursor) {
  screen_ = screen;
  cursor_ = cursor;
  ++presents_;
}

std::optional<InputEvent> HeadlessTerminal::read_event(int timeout_ms) {
  // The script's events arrive while the program waits, but for those
  // typed ahead, which are there at once.
  const bool typed_ahead = !script_.empty() && script_.front().ahead == Ahead::Typed;
  if (timeout_ms <= 0 && !typed_ahead) return std::nullopt;
  // A poll with no timeout has already returned, so only a real wait can end the session here.
  if (script_.empty()) throw ScriptFinished{};
  Step& step = script_.front();
  if (step.event) {
    InputEvent event = *step.event;
    script_.pop_front();
    if (event.kind == InputEvent::Kind::ShiftState) shift_flags_ = event.shift_flags;
    return event;
  }
  // A wait passes no more time than the pause has left. With a 150 ms pause and a 100 ms timeout,
  // the first call advances 100 and leaves 50; the second advances 50 and removes the step.
  const std::int64_t passed = std::min<std::int64_t>(timeout_ms, step.pause_ms);
  clock_.advance_ms(passed);
  step.pause_ms -= passed;
  if (step.pause_ms <= 0) script_.pop_front();
  return std::nullopt;
}

}  // namespace zk
