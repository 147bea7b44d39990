#include "platform/terminal/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/tiocl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/base/cp437.h"
#include "platform/terminal/bios_keys.h"
#include "platform/terminal/cell_looks.h"
#include "platform/terminal/colour_pairs.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/input_mode_sequences.h"
#include "platform/terminal/output_batch.h"
#include "platform/terminal/terminal_signals.h"

namespace zk {
namespace {

using namespace input_modes;
using terminal_signals::write_all;

void write_all(int fd, const std::string& text) { write_all(fd, text.data(), text.size()); }

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A terminfo string capability, or nothing where the terminal lacks it.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool locale_is_utf8() {
  std::string codeset = nl_langinfo(CODESET);
  for (char& c : codeset) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return codeset == "utf-8" || codeset == "utf8";
}

}  // namespace

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  InputDecoder decoder;
  std::string term_name;
  bool linux_console = false;  // TERM names the Linux console
  bool shift_ioctl = false;    // TIOCLINUX answers
  bool mouse = false;
  bool utf8 = true;
  bool colour = false;
  bool shell_mode = false;
  bool restored = false;
  bool kitty_pushed = false;
  std::uint8_t kitty_shift = 0;
  int wake_read_fd = -1;
  int wake_write_fd = -1;

  CellLooks looks;

  ScreenImage wanted{};
  CursorState wanted_cursor{};
  bool have_wanted = false;
  ScreenImage shown{};
  bool have_shown = false;
  bool too_small = false;
  int cursor_shape = -1;  // the last curs_set value, -1 unknown

  void load_key_sequences();
  std::string exit_bytes() const;
  // Puts the terminal's current colours and attributes (those of text
  // written next) to the look at once, ncurses knowing it.
  void set_terminal_look(const CursesLook& look);
  // Gives ncurses the wanted cells of a row from column from up to to.
  void draw_run(int row, int from, int to);
  void paint();
  void show_notice();
  void handle_signals();
  void stop_until_continued();
  void enable_program_input();
  void disable_program_input();
  void forget_shown();
};

void NcursesTerminal::State::load_key_sequences() {
  auto add = [this](const char* name, std::uint16_t key) {
    const char* value = capability(name);
    // Only escape sequences: a single byte is already decoded as its key.
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0') {
      decoder.add_sequence(value, key);
    }
  };
  add("kcuu1", keys::kUp);
  add("kcud1", keys::kDown);
  add("kcub1", keys::kLeft);
  add("kcuf1", keys::kRight);
  add("khome", keys::kHome);
  add("kend", keys::kEnd);
  add("kich1", keys::kIns);
  add("kdch1", keys::kDel);
  add("kpp", keys::kPgUp);
  add("knp", keys::kPgDn);
  add("kcbt", keys::kShiftTab);
  add("kHOM5", keys::kCtrlHome);
  add("kEND5", keys::kCtrlEnd);
  add("kLFT5", keys::kCtrlLeft);
  add("kRIT5", keys::kCtrlRight);
  add("kPRV5", keys::kCtrlPgUp);
  add("kNXT5", keys::kCtrlPgDn);
  for (int n = 1; n <= 10; ++n) {
    add(("kf" + std::to_string(n)).c_str(), keys::function_key(n));
  }
  if (linux_console) {
    // The console sends Shift+F1 to Shift+F10 as its F11 to F20.
    for (int n = 1; n <= 10; ++n) {
      add(("kf" + std::to_string(n + 10)).c_str(), keys::shift_function_key(n));
    }
  } else {
    // Elsewhere kf13 and up follow xterm's own numbering, which the decoder
    // reads without terminfo.
    add("kf11", keys::kF11);
    add("kf12", keys::kF12);
  }
}

// What gives the terminal back at a fatal signal.
std::string NcursesTerminal::State::exit_bytes() const {
  std::string bytes;
  if (mouse) bytes += kMouseOff;
  if (!linux_console) bytes += kOtherKeysOff;
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    if (const char* value = capability(name)) bytes += value;
  }
  // Padding marks ("$<5>") mean nothing to the terminal itself; they are
  // rare in these capabilities, so they are simply dropped.
  std::string clean;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "$<") == 0) {
      const auto close = bytes.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    clean += bytes[i];
  }
  return clean;
}

namespace {

// Where vid_puts sends its bytes; its callback takes a character only.
std::string* g_look_bytes = nullptr;

int collect_look_byte(int byte) {
  g_look_bytes->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

void NcursesTerminal::State::set_terminal_look(const CursesLook& look) {
  std::string bytes;
  g_look_bytes = &bytes;
  vid_puts(look.attrs, look.pair, nullptr, collect_look_byte);
  g_look_bytes = nullptr;
  write_all(STDOUT_FILENO, bytes);
}

void NcursesTerminal::State::draw_run(int row, int from, int to) {
  // Whole runs go to ncurses at once; a cell like the one before it (blanks
  // in one colour, mostly) reuses its converted form.
  const int count = to - from;
  if (utf8) {
    cchar_t cells[kScreenCols];
    Cell previous{};
    bool have_previous = false;
    for (int i = 0; i < count; ++i) {
      const Cell& cell = wanted.at(row, from + i);
      if (have_previous && cell == previous) {
        cells[i] = cells[i - 1];
        continue;
      }
      const CursesLook look = looks.look_for(cell.attr);
      const wchar_t text[2] = {look.blank ? L' ' : looks.wide_glyph(cell.ch), L'\0'};
      setcchar(&cells[i], text, look.attrs, look.pair, nullptr);
      previous = cell;
      have_previous = true;
    }
    mvadd_wchnstr(row, from, cells, count);
  } else {
    chtype cells[kScreenCols];
    for (int i = 0; i < count; ++i) {
      const Cell& cell = wanted.at(row, from + i);
      const CursesLook look = looks.look_for(cell.attr);
      cells[i] =
          (look.blank ? chtype{' '} : looks.narrow_glyph(cell.ch)) | look.attrs | COLOR_PAIR(look.pair);
    }
    mvaddchnstr(row, from, cells, count);
  }
}

void NcursesTerminal::State::show_notice() {
  erase();
  char size[96];
  std::snprintf(size, sizeof size, "ZELTIK needs a terminal of at least %dx%d; this one is %dx%d.",
                kScreenCols, kScreenRows, COLS, LINES);
  const char* const lines[] = {
      size,
      "Make the window larger (in tmux: resize-window -x 80 -y 25),",
      "or press Q to leave ZELTIK.",
  };
  attrset(A_NORMAL);
  // Lines wider than the terminal are broken between words, so that a
  // narrow one still shows the whole notice.
  const auto width = static_cast<std::size_t>(COLS);
  int row = 0;
  for (std::string_view line : lines) {
    while (!line.empty() && row < LINES) {
      std::size_t cut = line.size();
      if (cut > width) {
        cut = line.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
      }
      mvaddnstr(row++, 0, line.data(), static_cast<int>(cut));
      line.remove_prefix(cut);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
  }
  if (cursor_shape != 0) {
    curs_set(0);
    cursor_shape = 0;
  }
  refresh();
}

void NcursesTerminal::State::paint() {
  if (too_small) {
    show_notice();
    return;
  }
  if (!have_wanted) return;
  output_batch::begin(STDOUT_FILENO);
  if (!have_shown) {
    // Everything beyond the 80x25 screen of a larger terminal is blank.
    erase();
    for (int row = 0; row < kScreenRows; ++row) draw_run(row, 0, kScreenCols);
  } else {
    for (int row = 0; row < kScreenRows; ++row) {
      for (int col = 0; col < kScreenCols;) {
        if (wanted.at(row, col) == shown.at(row, col)) {
          ++col;
          continue;
        }
        int end = col + 1;
        while (end < kScreenCols && !(wanted.at(row, end) == shown.at(row, end))) ++end;
        draw_run(row, col, end);
        col = end;
      }
    }
  }
  shown = wanted;
  have_shown = true;

  const CursorState& cursor = wanted_cursor;
  const int shape = !cursor.visible ? 0 : cursor.block ? 2 : 1;
  if (shape != cursor_shape) {
    // A terminal without the block shape keeps its usual cursor.
    if (curs_set(shape) == ERR && shape == 2) curs_set(1);
    cursor_shape = shape;
  }
  // A hidden cursor is left where the update ends rather than moved back.
  leaveok(stdscr, cursor.visible ? FALSE : TRUE);
  move(std::clamp(cursor.row, 0, kScreenRows - 1), std::clamp(cursor.col, 0, kScreenCols - 1));
  refresh();
  output_batch::end();
}

void NcursesTerminal::State::forget_shown() {
  have_shown = false;
  cursor_shape = -1;
  clearok(curscr, TRUE);
}

// Stopped by SIGTSTP (Ctrl+Z itself is a key: the terminal runs raw): the
// shell gets its terminal back as it gave it, and on SIGCONT the screen is
// taken again and drawn whole.
void NcursesTerminal::State::stop_until_continued() {
  disable_program_input();
  endwin();
  // Where no shell could continue the program, it simply goes on.
  terminal_signals::stop_process();
  refresh();  // back on the alternate screen, in the program's modes
  enable_program_input();
  // The size may have changed meanwhile: the resize below repaints it all.
  terminal_signals::forget_continue();
  terminal_signals::request_resize();
}

void NcursesTerminal::State::handle_signals() {
  if (restored) return;
  if (terminal_signals::take_stop()) {
    // Over a command a Ctrl+Z is for the command, which the runner lets go
    // on; this process does not stop.
    if (!shell_mode) stop_until_continued();
  }
  if (terminal_signals::take_continue()) {
    // Stopped and continued from outside: whoever had the terminal
    // meanwhile may have changed its modes and its contents.
    if (!shell_mode) {
      reset_prog_mode();
      forget_shown();
      paint();
    }
  }
  if (!terminal_signals::take_resize()) return;
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  forget_shown();
  if (!shell_mode) paint();
}

void NcursesTerminal::State::enable_program_input() {
  std::string bytes;
  if (mouse) bytes += kMouseOn;
  if (!linux_console) {
    // Escape sequences with '>' are shown as text by the Linux console.
    bytes += kOtherKeysOn;
    // Flags 1 + 8 + 16 make every key an escape code with its text, so that
    // Shift itself is reported; 2 adds the release events that say when
    // Shift goes up.
    if (decoder.kitty_supported()) {
      bytes += kKittyPush;
      kitty_pushed = true;
      terminal_signals::set_kitty_pushed(true);
    } else {
      bytes += kKittyQuery;
    }
  }
  write_all(STDOUT_FILENO, bytes);
}

void NcursesTerminal::State::disable_program_input() {
  std::string bytes;
  if (kitty_pushed) {
    bytes += kKittyPop;
    kitty_pushed = false;
    terminal_signals::set_kitty_pushed(false);
    kitty_shift = 0;
  }
  if (mouse) bytes += kMouseOff;
  if (!linux_console) bytes += kOtherKeysOff;
  write_all(STDOUT_FILENO, bytes);
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  if (terminal_signals::terminal_taken()) throw std::runtime_error("the terminal is already in use");
  // Only the character set matters here; the other categories would cost a
  // file each at start-up.
  std::setlocale(LC_CTYPE, "");

  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot create the wake-up pipe");
  }
  s.wake_read_fd = wake[0];
  s.wake_write_fd = wake[1];

  // Before newterm: ncurses installs handlers of its own (one that ends the
  // program on SIGINT among them) only where it finds the default action.
  terminal_signals::install(wake[1]);

  const char* term = std::getenv("TERM");
  s.term_name = term != nullptr ? term : "";
  // What setting up the terminal writes goes out in one piece.
  output_batch::begin(STDOUT_FILENO);
  s.screen = newterm(nullptr, stdout, stdin);
  auto give_up = [&](const std::string& why) {
    if (s.screen != nullptr) {
      endwin();
      delscreen(s.screen);
      s.screen = nullptr;
    }
    output_batch::end();
    terminal_signals::uninstall();
    ::close(wake[0]);
    ::close(wake[1]);
    throw std::runtime_error(why);
  };
  if (s.screen == nullptr) give_up("unknown terminal type \"" + s.term_name + "\"");
  set_term(s.screen);
  // A terminal that cannot place the cursor cannot show a screen of cells.
  if (capability("cup") == nullptr) {
    give_up("the terminal type \"" + s.term_name +
            "\" cannot move the cursor (its terminfo entry has no cup); run ZELTIK in a terminal such as "
            "TERM=xterm-256color, screen-256color, tmux-256color or linux");
  }
  // We read the input ourselves, and a frame is written whole rather than
  // broken off line by line to look for typed-ahead keys.
  typeahead(-1);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  def_prog_mode();

  const char* no_color = std::getenv("NO_COLOR");
  if (has_colors() && (no_color == nullptr || no_color[0] == '\0')) {
    start_color();
    // Pair 0 is the terminal's own colours, which ncurses goes back to
    // after every update: with them it needs no colour sequence for that.
    use_default_colors();
    s.colour = true;
  }
  s.utf8 = locale_is_utf8();
  s.linux_console = starts_with(s.term_name, "linux");
  // Of the terminals' own colours only the Linux console's are known:
  // DOS's light grey on black. Elsewhere (xterm's black on white) every
  // attribute gets colours of its own.
  const TerminalPalette palette{COLORS, COLOR_PAIRS, s.linux_console};
#ifdef __linux__
  char shift_arg = TIOCL_GETSHIFTSTATE;
  s.shift_ioctl = ::ioctl(STDIN_FILENO, TIOCLINUX, &shift_arg) == 0;
#endif
  const bool mouse_name = starts_with(s.term_name, "xterm") || starts_with(s.term_name, "screen") ||
                          starts_with(s.term_name, "tmux") || starts_with(s.term_name, "rxvt") ||
                          starts_with(s.term_name, "alacritty") || starts_with(s.term_name, "foot") ||
                          starts_with(s.term_name, "kitty");
  s.mouse = !s.linux_console && (capability("kmous") != nullptr || mouse_name);

  s.looks.set_up(s.colour, palette);
  s.load_key_sequences();
  terminal_signals::take_terminal(s.exit_bytes());

  s.too_small = LINES < kScreenRows || COLS < kScreenCols;
  // newterm has entered the alternate screen; the first paint clears it.
  s.enable_program_input();
  output_batch::end();
  if (s.too_small) s.show_notice();
}

NcursesTerminal::~NcursesTerminal() { restore(); }

void NcursesTerminal::present(const ScreenImage& screen, const CursorState& cursor) {
  State& s = *state_;
  s.wanted = screen;
  s.wanted_cursor = cursor;
  s.have_wanted = true;
  if (s.restored || s.shell_mode) return;
  s.handle_signals();
  s.paint();
}

void NcursesTerminal::bell() {
  if (!state_->restored) beep();
}

std::optional<InputEvent> NcursesTerminal::read_event(int timeout_ms) {
  State& s = *state_;
  if (s.restored) return std::nullopt;
  // Over a command's output (shell mode) keys are still read one by one,
  // without echo; the line mode comes back for the next command.
  // The mouse reports meanwhile too, since a click may end such a wait.
  struct KeysOneByOne {
    bool active;
    bool mouse;
    KeysOneByOne(bool shell, bool with_mouse) : active(shell), mouse(shell && with_mouse) {
      if (active) reset_prog_mode();
      if (mouse) write_all(STDOUT_FILENO, kMouseOn, sizeof kMouseOn - 1);
    }
    ~KeysOneByOne() {
      if (mouse) write_all(STDOUT_FILENO, kMouseOff, sizeof kMouseOff - 1);
      if (active) reset_shell_mode();
    }
  } keys_one_by_one(s.shell_mode, s.mouse);
  const std::int64_t end = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
  bool polled = false;
  for (;;) {
    s.handle_signals();
    if (terminal_signals::end_requested()) return std::nullopt;
    const std::int64_t now = now_ms();
    while (auto event = s.decoder.next(now)) {
      if (event->kind == InputEvent::Kind::ShiftState) {
        // Returned as well, so that a wait ends when Shift is pressed or
        // released and the panel opens or closes at once.
        s.kitty_shift = event->shift_flags;
      } else if (s.too_small) {
        // Nothing can be seen to act on, so the program waits; Q leaves it
        // as a signal would, with nothing written.
        const auto ch = static_cast<char>(event->key & 0xFF);
        if (event->kind == InputEvent::Kind::Key && (ch == 'q' || ch == 'Q')) {
          terminal_signals::request_end();
          return std::nullopt;
        }
        continue;
      }
      return event;
    }
    // The answer to the kitty query comes in with the keys.
    if (!s.kitty_pushed && !s.shell_mode && !s.linux_console && s.decoder.kitty_supported()) {
      write_all(STDOUT_FILENO, kKittyPush, sizeof kKittyPush - 1);
      s.kitty_pushed = true;
      terminal_signals::set_kitty_pushed(true);
    }
    if (polled && end >= 0 && now >= end) return std::nullopt;

    int wait = end < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, end - now));
    const std::int64_t deadline = s.decoder.deadline();
    if (deadline >= 0) {
      const int until = static_cast<int>(std::max<std::int64_t>(0, deadline - now));
      wait = wait < 0 ? until : std::min(wait, until);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.wake_read_fd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    polled = true;
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminal_signals::request_end();
      return std::nullopt;
    }
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(s.wake_read_fd, drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[4096];
      const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
      if (n > 0) {
        s.decoder.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now_ms());
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal has gone: as good as a hangup.
        terminal_signals::request_end();
      }
    }
  }
}

bool NcursesTerminal::input_waiting() const { return !state_->restored && state_->decoder.deadline() >= 0; }

void NcursesTerminal::enter_shell_mode(Attribute output_attr) {
  State& s = *state_;
  if (s.restored || s.shell_mode) return;
  s.disable_program_input();
  attrset(A_NORMAL);
  curs_set(1);
  s.cursor_shape = 1;
  // Commands write from the top-left, as on the cleared screen of DOS.
  leaveok(stdscr, FALSE);
  move(0, 0);
  refresh();
  if (const char* sgr0 = capability("sgr0")) write_all(STDOUT_FILENO, sgr0, std::strlen(sgr0));
  // The command's plain output shows in the colours of the screen it
  // writes over.
  s.set_terminal_look(CursesLook{});
  s.set_terminal_look(s.looks.look_for(output_attr));
  // Line mode with echo, as the program found the terminal, but still on
  // the alternate screen: a command writes over the menu as it did on DOS.
  reset_shell_mode();
  s.shell_mode = true;
}

void NcursesTerminal::leave_shell_mode() {
  State& s = *state_;
  if (s.restored || !s.shell_mode) return;
  reset_prog_mode();
  s.set_terminal_look(CursesLook{});
  s.shell_mode = false;
  // A Ctrl+Z at the command stopped the command, not this process.
  terminal_signals::forget_stop();
  // ncurses last put the cursor at the top-left before the command ran, and
  // still believes it there: put it back so its relative moves hold.
  if (const char* home = capability("home")) write_all(STDOUT_FILENO, home, std::strlen(home));
  s.enable_program_input();
  s.handle_signals();
}

void NcursesTerminal::repaint_all() {
  State& s = *state_;
  if (!s.restored) s.forget_shown();
}

void NcursesTerminal::write_console(std::string_view text) {
  State& s = *state_;
  std::string out;
  if (s.utf8) {
    out = cp437_to_utf8(text);
  } else {
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      out += byte < 0x80 ? c : cp437_ascii_fallback(byte);
    }
  }
  const bool program_mode = !s.shell_mode && !s.restored;
  if (program_mode) {
    // Raw output does not return the carriage at a line end, and the text
    // lands on the screen ncurses keeps; it is repainted at the next present.
    std::string raw;
    for (char c : out) {
      if (c == '\n') raw += '\r';
      raw += c;
    }
    out.swap(raw);
    s.forget_shown();
  }
  write_all(STDOUT_FILENO, out);
}

bool NcursesTerminal::end_requested() const { return terminal_signals::end_requested(); }

void NcursesTerminal::restore() {
  State& s = *state_;
  if (s.restored) return;
  if (!s.shell_mode) s.disable_program_input();
  // Nothing of ours may be written once the terminal is given back.
  terminal_signals::give_back_terminal();
  curs_set(1);
  endwin();  // leaves the alternate screen and restores the line mode
  delscreen(s.screen);
  s.screen = nullptr;
  s.restored = true;
  terminal_signals::uninstall();
  ::close(s.wake_read_fd);
  ::close(s.wake_write_fd);
}

std::optional<std::uint8_t> NcursesTerminal::shift_flags() {
  State& s = *state_;
  if (s.kitty_pushed) return s.kitty_shift;
#ifdef __linux__
  if (s.shift_ioctl) {
    char state = TIOCL_GETSHIFTSTATE;
    if (::ioctl(STDIN_FILENO, TIOCLINUX, &state) == 0) {
      // The console's modifier bits (KG_SHIFT 0, KG_ALTGR 1, KG_CTRL 2,
      // KG_ALT 3, KG_SHIFTL 4, KG_SHIFTR 5, KG_CTRLL 6, KG_CTRLR 7) in the
      // BIOS layout; the usual keymaps do not tell the two Shifts apart.
      const auto bits = static_cast<std::uint8_t>(state);
      std::uint8_t flags = 0;
      if (bits & 0x20) flags |= 0x01;
      if (bits & (0x01 | 0x10)) flags |= 0x02;
      if (bits & (0x04 | 0x40 | 0x80)) flags |= 0x04;
      if (bits & (0x02 | 0x08)) flags |= 0x08;
      return flags;
    }
  }
#endif
  return std::nullopt;
}

bool NcursesTerminal::has_mouse() const { return state_->mouse; }

bool NcursesTerminal::has_colour() const { return state_->colour; }

bool NcursesTerminal::take_interrupt() { return terminal_signals::take_interrupt(); }

bool NcursesTerminal::shift_flags_polled() const { return state_->shift_ioctl && !state_->kitty_pushed; }

}  // namespace zk
