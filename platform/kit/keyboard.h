#pragma once
// The kit's keyboard: BIOS key codes from the terminal, a queue of pushed
// keys read first, hot keys that run an action instead of being returned,
// and one idle hook called while a key is awaited. Between hook calls the
// wait blocks on the terminal, so an idle program uses no processor time.
// Mouse reports move the mouse driver and, by the kit's mouse mode, stand
// in for keys or reach menus and lists as pointing and clicking. The help
// key, while help is defined, opens the help viewer wherever a key is read.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "platform/kit/mouse_driver.h"
#include "platform/kit/program_exit.h"
#include "platform/kit/window_kit.h"
#include "platform/os/clock.h"
#include "platform/terminal/bios_keys.h"
#include "platform/terminal/terminal.h"

namespace zk {

class HelpHook;

// One thing read from the user: a key, or (for menus and lists) a mouse
// button press or pointer movement at a screen cell.
struct UserInput {
  enum class Kind { Key, Press, Motion };
  Kind kind = Kind::Key;
  keys::Key key = 0;  // Kind::Key; for Press and Motion the key they stand for
  int row = 0, col = 0;
  int button = 0;  // Kind::Press: MouseDriver::kLeft or kRight
};

// The bits of the keyboard shift flags.
enum ShiftFlagBits : std::uint8_t { kRightShift = 0x01, kLeftShift = 0x02 };

// The bits of the kit's mouse mode.
enum MouseModeBits : int {
  kMouseStandsInForKeys = 1,  // the left button gives Enter, the right Esc, movement arrow keys
  kMouseMenusAnswer = 2,      // menus and lists answer to pointing and clicking
};

class Keyboard {
 public:
  using Action = std::function<void()>;
  using HotKeys = std::map<keys::Key, Action>;

  Keyboard(Terminal& terminal, WindowKit& kit, Clock& clock, MouseDriver& mouse,
           const ProgramEnd& end_program);
  // The help facility the help key goes to; until then it is an ordinary key.
  void attach_help(HelpHook& help) { help_ = &help; }

  // How long the wait lasts between idle hook calls: until the clock's next
  // second (the hooks show seconds) or, where the shift state has to be
  // polled, a tenth of a second.
  int idle_wait_ms();

  // Waits for a key (pushed keys first), calling the idle hook while none
  // is there; hot keys and the help key run their action and the wait
  // goes on.
  keys::Key read_key();
  // The same wait, but every key comes to the caller: no hot key and not
  // the help key acts on it.
  keys::Key read_key_without_hot_keys();
  // Like read_key, but while the mouse mode lets menus and lists answer to
  // the mouse, presses and movements come back as they are.
  UserInput read_input();
  // Throws away the keys typed ahead, then waits for one.
  keys::Key discard_and_read_key();
  // Runs the idle hook once, then tells whether a key or a mouse button
  // press is waiting to be read.
  [[nodiscard]] bool key_waiting();
  // Waits at most timeout_ms for input without taking it (also ended by a
  // change of the shift state, where the terminal reports one).
  void await_input(int timeout_ms);
  void discard_typeahead();

  void push_key(keys::Key key);
  void push_keys(std::string_view text);
  void clear_pushed_keys();

  void set_hot_key(keys::Key key, Action action);
  void remove_hot_key(keys::Key key);
  void clear_hot_keys() { hot_keys_.clear(); }
  [[nodiscard]] bool has_hot_key(keys::Key key) const { return hot_keys_.count(key) != 0; }
  // Puts the hot keys aside, leaving none, and gives them back.
  [[nodiscard]] HotKeys take_hot_keys() { return std::exchange(hot_keys_, {}); }
  void restore_hot_keys(HotKeys hot_keys) { hot_keys_ = std::move(hot_keys); }

  void set_idle_hook(Action hook) {
    idle_hook_ = std::move(hook);
    ++idle_hook_changes_;
  }
  void clear_idle_hook() {
    idle_hook_ = nullptr;
    ++idle_hook_changes_;
  }
  [[nodiscard]] bool has_idle_hook() const { return static_cast<bool>(idle_hook_); }

  void set_escape_handling(bool on) { escape_handling_ = on; }
  [[nodiscard]] bool escape_handling() const { return escape_handling_; }

  // The kit's mouse mode (MouseModeBits), kept only while a mouse is
  // present.
  void set_mouse_mode(int mode) { mouse_mode_ = mouse_.present() ? mode : 0; }
  int mouse_mode() const { return mouse_mode_; }

  // The keyboard shift flags (bit 0 right Shift, bit 1 left Shift). Where
  // the terminal cannot tell them, a Shift+F1 to Shift+F10 key waiting in
  // the input counts as the left Shift held.
  std::uint8_t shift_flags();

  // Waits for a key or a mouse click, without the idle hook: a left click
  // counts as Enter and a right click as Esc; movement does not count. The
  // help key and hot keys run their action and the wait goes on.
  keys::Key read_key_or_click();

  // Reads the mouse until no button is down, or a key or another button
  // change comes; keys typed meanwhile wait to be read.
  void wait_for_buttons_released();

 private:
  // Collects what the terminal delivers within timeout_ms: keys, up to and
  // including one mouse report, so the hooks see every button change.
  void poll_terminal(int timeout_ms);
  void queue_mouse_report(const MouseReport& report);
  // The next input as the caller may see it (raw mouse input only when
  // asked for and the mode allows it); false when none is waiting.
  bool take_input(UserInput& input, bool raw_mouse);
  bool shift_key_waiting() const;
  void run_idle_hook();
  // Opens the help viewer for the help key, or runs the key's hot-key
  // action; false when the key has none, or hot keys are off, and the key
  // is the caller's.
  bool run_key_action(keys::Key key);
  // Waits for input and runs hot keys; the common loop of the reads.
  UserInput wait_for_input(bool raw_mouse);

  Terminal& terminal_;
  const ProgramEnd& end_program_;
  WindowKit& kit_;
  Clock& clock_;
  MouseDriver& mouse_;
  HelpHook* help_ = nullptr;
  int mouse_mode_ = 0;
  std::deque<keys::Key> pushed_;
  std::deque<UserInput> typed_;
  bool hot_keys_off_ = false;
  HotKeys hot_keys_;
  Action idle_hook_;
  unsigned idle_hook_changes_ = 0;
  bool escape_handling_ = true;
};

}  // namespace zk
