#include "platform/keyboard.h"

#include <cstdlib>

#include "platform/program_exit.h"

namespace zk {

namespace {
// The exit status of a program ended by SIGTERM or SIGHUP, as shells report it.
constexpr int kTerminatedExitCode = 143;
}  // namespace

Keyboard::Keyboard(Terminal& terminal, WindowKit& kit, Clock& clock, MouseDriver& mouse)
    : terminal_(terminal), kit_(kit), clock_(clock), mouse_(mouse) {}

int Keyboard::idle_wait_ms() {
  constexpr int kShiftPollMs = 100;
  if (terminal_.shift_flags_polled()) return kShiftPollMs;
  const DateTime now = clock_.now();
  return 1000 - now.hundredths * 10;
}

void Keyboard::poll_terminal(int timeout_ms) {
  if (timeout_ms > 0) kit_.present();
  auto event = terminal_.read_event(timeout_ms);
  if (terminal_.end_requested()) throw ProgramExit{kTerminatedExitCode};
  while (event) {
    if (event->kind == InputEvent::Kind::Key) {
      typed_.push_back(event->key);
    } else if (event->kind == InputEvent::Kind::Mouse) {
      const std::uint8_t old_buttons = mouse_.buttons();
      const int old_row = mouse_.row(), old_col = mouse_.col();
      mouse_.on_report(event->mouse);
      if (mouse_mode_ & 1) mouse_as_keys(event->mouse, old_buttons, old_row, old_col);
      return;
    }
    // Take whatever else has already arrived without waiting again.
    event = terminal_.read_event(0);
  }
}

void Keyboard::mouse_as_keys(const MouseReport& report, std::uint8_t old_buttons, int old_row, int old_col) {
  const std::uint8_t pressed = report.buttons & ~old_buttons;
  if (pressed & 1) typed_.push_back(keys::kEnter);
  if (pressed & 2) typed_.push_back(keys::kEsc);
  if (pressed || report.buttons) return;
  const int rows = mouse_.row() - old_row, cols = mouse_.col() - old_col;
  if (rows == 0 && cols == 0) return;
  if (std::abs(rows) >= std::abs(cols)) {
    typed_.push_back(rows > 0 ? keys::kDown : keys::kUp);
  } else {
    typed_.push_back(cols > 0 ? keys::kRight : keys::kLeft);
  }
}

bool Keyboard::shift_key_waiting() const {
  if (typed_.empty()) return false;
  const keys::Key key = typed_.front();
  return key >= keys::kShiftF1 && key <= keys::kShiftF10 && keys::char_of(key) == 0;
}

std::uint8_t Keyboard::shift_flags() {
  if (const auto flags = terminal_.shift_flags()) return *flags;
  return shift_key_waiting() ? 0x02 : 0x00;
}

bool Keyboard::take_key(keys::Key& key) {
  if (!pushed_.empty()) {
    key = pushed_.front();
    pushed_.pop_front();
    return true;
  }
  if (!typed_.empty()) {
    key = typed_.front();
    typed_.pop_front();
    return true;
  }
  return false;
}

void Keyboard::run_idle_hook() {
  // The hook may install another hook while it runs, so it runs from a copy.
  if (Action hook = idle_hook_) hook();
}

keys::Key Keyboard::read_key() {
  for (;;) {
    // A Shift+Fn key stands for a held Shift where the terminal cannot show
    // one: the idle hook gets to see it before it is read.
    if (pushed_.empty() && shift_key_waiting() && !terminal_.shift_flags()) run_idle_hook();
    keys::Key key = 0;
    if (take_key(key)) {
      auto hot = hot_keys_.find(key);
      if (hot == hot_keys_.end()) return key;
      Action action = hot->second;
      action();
      continue;
    }
    run_idle_hook();
    if (pushed_.empty() && typed_.empty()) poll_terminal(idle_wait_ms());
  }
}

keys::Key Keyboard::discard_and_read_key() {
  discard_typeahead();
  return read_key();
}

bool Keyboard::key_waiting() {
  run_idle_hook();
  if (pushed_.empty() && typed_.empty()) poll_terminal(0);
  return !pushed_.empty() || !typed_.empty() || mouse_.buttons() != 0;
}

void Keyboard::discard_typeahead() {
  // Mouse reports still move the driver's state; only keys are thrown away.
  for (;;) {
    const auto event = terminal_.read_event(0);
    if (terminal_.end_requested()) throw ProgramExit{kTerminatedExitCode};
    if (!event) break;
    if (event->kind == InputEvent::Kind::Mouse) mouse_.on_report(event->mouse);
  }
  typed_.clear();
}

keys::Key Keyboard::read_key_or_click() {
  // The mouse must not stand in for keys here, or a movement would end it.
  const int mode = mouse_mode_;
  mouse_mode_ = 0;
  mouse_.clear_counters();
  keys::Key key = 0;
  while (!take_key(key)) {
    if (mouse_.presses(MouseDriver::kLeft) > 0) {
      key = keys::kEnter;
      break;
    }
    if (mouse_.presses(MouseDriver::kRight) > 0) {
      key = keys::kEsc;
      break;
    }
    poll_terminal(idle_wait_ms());
  }
  mouse_mode_ = mode;
  return key;
}

void Keyboard::wait_for_buttons_released() {
  while (mouse_.buttons() != 0) poll_terminal(idle_wait_ms());
}

void Keyboard::push_key(keys::Key key) { pushed_.push_back(key); }

void Keyboard::push_keys(std::string_view text) {
  for (unsigned char ch : text) pushed_.push_back(keys::key_for_char(ch));
}

void Keyboard::clear_pushed_keys() { pushed_.clear(); }

void Keyboard::set_hot_key(keys::Key key, Action action) { hot_keys_[key] = std::move(action); }

void Keyboard::remove_hot_key(keys::Key key) { hot_keys_.erase(key); }

}  // namespace zk
