#include "platform/kit/keyboard.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit/help_hook.h"

namespace zk {

namespace {
// The exit status of a program ended by SIGTERM or SIGHUP, as shells report it.
constexpr int kTerminatedExitCode = 143;

UserInput key_input(keys::Key key) {
  UserInput input;
  input.key = key;
  return input;
}
}  // namespace

Keyboard::Keyboard(Terminal& terminal, WindowKit& kit, Clock& clock, MouseDriver& mouse,
                   const ProgramEnd& end_program)
    : terminal_(terminal), end_program_(end_program), kit_(kit), clock_(clock), mouse_(mouse) {}

int Keyboard::idle_wait_ms() {
  constexpr int kShiftPollMs = 100;
  if (terminal_.shift_flags_polled()) return kShiftPollMs;
  const DateTime now = clock_.now();
  return 1000 - now.hundredths * 10;
}

void Keyboard::poll_terminal(int timeout_ms) {
  // A command's output stays in view while the program waits over it.
  if (timeout_ms > 0) kit_.present();
  auto event = terminal_.read_event(timeout_ms);
  if (terminal_.end_requested()) end_program_(kTerminatedExitCode);
  while (event) {
    if (event->kind == InputEvent::Kind::Key) {
      typed_.push_back(key_input(event->key));
    } else if (event->kind == InputEvent::Kind::Mouse) {
      queue_mouse_report(event->mouse);
      return;
    }
    // Take whatever else has already arrived without waiting again.
    event = terminal_.read_event(0);
  }
}

void Keyboard::queue_mouse_report(const MouseReport& report) {
  const std::uint8_t old_buttons = mouse_.buttons();
  const int old_row = mouse_.row(), old_col = mouse_.col();
  mouse_.on_report(report);
  const std::uint8_t pressed = mouse_.buttons() & ~old_buttons;
  UserInput input;
  input.row = mouse_.row();
  input.col = mouse_.col();
  if (pressed) {
    input.kind = UserInput::Kind::Press;
    input.button = (pressed & 1) ? MouseDriver::kLeft : MouseDriver::kRight;
    input.key = (pressed & 1) ? keys::kEnter : keys::kEsc;
    typed_.push_back(input);
    return;
  }
  const int rows = input.row - old_row, cols = input.col - old_col;
  if (mouse_.buttons() != 0 || (rows == 0 && cols == 0)) return;
  input.kind = UserInput::Kind::Motion;
  if (std::abs(rows) >= std::abs(cols)) {
    input.key = rows > 0 ? keys::kDown : keys::kUp;
  } else {
    input.key = cols > 0 ? keys::kRight : keys::kLeft;
  }
  typed_.push_back(input);
}

bool Keyboard::take_input(UserInput& input, bool raw_mouse) {
  // Ctrl-Break does not stop the program; it only drops the pushed keys.
  if (terminal_.take_interrupt()) pushed_.clear();
  if (!pushed_.empty()) {
    input = key_input(pushed_.front());
    pushed_.pop_front();
    return true;
  }
  while (!typed_.empty()) {
    input = typed_.front();
    typed_.pop_front();
    if (input.kind == UserInput::Kind::Key) return true;
    if (raw_mouse && (mouse_mode_ & kMouseMenusAnswer)) return true;
    // The mouse stands in for keys, or counts for nothing here.
    if (mouse_mode_ & kMouseStandsInForKeys) {
      input = key_input(input.key);
      return true;
    }
  }
  return false;
}

void Keyboard::run_idle_hook() {
  // The hook may install another hook while it runs, so it runs from a
  // copy. A hook it installs runs once before the wait, as it would at once
  // in the PC's busy wait: the keys that follow find its work done.
  for (int run = 0; run < 2; ++run) {
    const unsigned changes = idle_hook_changes_;
    const Action hook = idle_hook_;
    if (!hook) return;
    hook();
    if (idle_hook_changes_ == changes) return;
  }
}

bool Keyboard::shift_key_waiting() const {
  if (typed_.empty() || typed_.front().kind != UserInput::Kind::Key) return false;
  const keys::Key key = typed_.front().key;
  return key >= keys::kShiftF1 && key <= keys::kShiftF10 && keys::char_of(key) == 0;
}

std::uint8_t Keyboard::shift_flags() {
  if (const auto flags = terminal_.shift_flags()) return *flags;
  return shift_key_waiting() ? 0x02 : 0x00;
}

bool Keyboard::run_key_action(keys::Key key) {
  if (hot_keys_off_) return false;
  if (help_ != nullptr && help_->run_viewer_on(key)) return true;
  auto hot = hot_keys_.find(key);
  if (hot == hot_keys_.end()) return false;
  Action action = hot->second;
  action();
  return true;
}

UserInput Keyboard::wait_for_input(bool raw_mouse) {
  for (;;) {
    // A Shift+Fn key stands for a held Shift where the terminal cannot show
    // one: the idle hook gets to see it before it is read.
    if (pushed_.empty() && shift_key_waiting() && !terminal_.shift_flags()) run_idle_hook();
    UserInput input;
    if (take_input(input, raw_mouse)) {
      if (input.kind != UserInput::Kind::Key || !run_key_action(input.key)) return input;
      continue;
    }
    run_idle_hook();
    if (pushed_.empty() && typed_.empty()) poll_terminal(idle_wait_ms());
  }
}

keys::Key Keyboard::read_key() { return wait_for_input(false).key; }

keys::Key Keyboard::read_key_without_hot_keys() {
  struct HotKeysOff {
    bool& off;
    const bool before = std::exchange(off, true);
    ~HotKeysOff() { off = before; }
  } hot_keys_off{hot_keys_off_};
  return read_key();
}

UserInput Keyboard::read_input() { return wait_for_input(true); }

keys::Key Keyboard::discard_and_read_key() {
  discard_typeahead();
  return read_key();
}

bool Keyboard::key_waiting() {
  run_idle_hook();
  if (pushed_.empty() && typed_.empty()) poll_terminal(0);
  // A button press waits among the typed input until it is read; a button
  // still held after that belongs to whoever read it.
  return !pushed_.empty() || !typed_.empty();
}

void Keyboard::await_input(int timeout_ms) {
  if (pushed_.empty() && typed_.empty()) poll_terminal(timeout_ms);
}

void Keyboard::discard_typeahead() {
  // Mouse reports still move the driver's state; only the input is dropped.
  // An Esc typed ahead is still in the terminal, being told from the start
  // of a sequence, for the escape delay: it is waited for and dropped too,
  // or it would end the wait that follows.
  constexpr int kLongerThanTheEscapeDelayMs = 100;
  for (;;) {
    const bool waiting = terminal_.input_waiting();
    const auto event = terminal_.read_event(waiting ? kLongerThanTheEscapeDelayMs : 0);
    if (terminal_.end_requested()) end_program_(kTerminatedExitCode);
    if (!event) {
      if (!waiting && terminal_.input_waiting()) continue;
      break;
    }
    if (event->kind == InputEvent::Kind::Mouse) mouse_.on_report(event->mouse);
  }
  typed_.clear();
}

keys::Key Keyboard::read_key_or_click() {
  // The mouse must not stand in for keys here, or a movement would end it.
  int mode = mouse_mode_;
  mouse_mode_ = 0;
  mouse_.clear_counters();
  UserInput input;
  keys::Key key = 0;
  for (;;) {
    if (take_input(input, false)) {
      // Help (or a hot key's action) runs with the mouse as it was and may
      // change its mode; the clicks made meanwhile do not end this wait.
      mouse_mode_ = mode;
      const bool acted = run_key_action(input.key);
      mode = std::exchange(mouse_mode_, 0);
      if (!acted) {
        key = input.key;
        break;
      }
      mouse_.clear_counters();
      continue;
    }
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
  // A terminal can lose a release (when its window loses the focus, say), so
  // a key or another button change ends the wait too.
  const std::uint8_t held = mouse_.buttons();
  const std::size_t typed = typed_.size();
  while (mouse_.buttons() != 0 && mouse_.buttons() == held) {
    poll_terminal(idle_wait_ms());
    const bool key_came =
        std::any_of(typed_.begin() + static_cast<std::ptrdiff_t>(typed), typed_.end(),
                    [](const UserInput& input) { return input.kind == UserInput::Kind::Key; });
    if (key_came) return;
  }
}

void Keyboard::push_key(keys::Key key) { pushed_.push_back(key); }

void Keyboard::push_keys(std::string_view text) {
  for (unsigned char ch : text) pushed_.push_back(keys::key_for_char(ch));
}

void Keyboard::clear_pushed_keys() { pushed_.clear(); }

void Keyboard::set_hot_key(keys::Key key, Action action) { hot_keys_[key] = std::move(action); }

void Keyboard::remove_hot_key(keys::Key key) { hot_keys_.erase(key); }

}  // namespace zk
