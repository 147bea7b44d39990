#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/terminal/bios_keys.h"

namespace zk {
namespace {

using keys::Key;

// A sequence that has not ended after this many bytes is noise; it is
// dropped so that the buffer cannot grow without bound.
constexpr std::size_t kMaxSequence = 256;

// Modifier bits of the xterm and kitty encodings (the parameter minus one).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kCapsLock = 64;

// Kitty's codes for keys that have no character.
constexpr std::uint32_t kKittyLeftShift = 57441;
constexpr std::uint32_t kKittyRightShift = 57447;
constexpr std::uint32_t kKittyKeypadFirst = 57399;  // KP_0
constexpr std::uint32_t kKittyKeypadLast = 57426;   // KP_DELETE
constexpr std::uint32_t kKittyKeypadEnter = 57414;

// Kitty event types: a release must not type the key a second time.
constexpr int kEventRelease = 3;

// Shift flag bits as the BIOS keeps them.
constexpr std::uint8_t kRightShiftFlag = 0x01;
constexpr std::uint8_t kLeftShiftFlag = 0x02;

enum class Nav { Up, Down, Left, Right, Home, End, Ins, Del, PgUp, PgDn };

Key nav_key(Nav nav, int mods) {
  const bool ctrl = (mods & kCtrl) != 0;
  if (nav == Nav::Left && (mods & kAlt)) return keys::kAltLeft;
  switch (nav) {
    case Nav::Up:
      return keys::kUp;
    case Nav::Down:
      return keys::kDown;
    case Nav::Left:
      return ctrl ? keys::kCtrlLeft : keys::kLeft;
    case Nav::Right:
      return ctrl ? keys::kCtrlRight : keys::kRight;
    case Nav::Home:
      return ctrl ? keys::kCtrlHome : keys::kHome;
    case Nav::End:
      return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case Nav::Ins:
      return keys::kIns;
    case Nav::Del:
      return keys::kDel;
    case Nav::PgUp:
      return ctrl ? keys::kCtrlPgUp : keys::kPgUp;
    case Nav::PgDn:
      return ctrl ? keys::kCtrlPgDn : keys::kPgDn;
  }
  return 0;
}

// The BIOS looks at Alt first, then Ctrl, then Shift; F11 and F12 had no
// modified codes on the keyboards the program was written for.
Key function_key(int n, int mods) {
  if (n == 11) return keys::kF11;
  if (n == 12) return keys::kF12;
  if (mods & kAlt) return keys::alt_function_key(n);
  if (mods & kCtrl) return keys::ctrl_function_key(n);
  if (mods & kShift) return keys::shift_function_key(n);
  return keys::function_key(n);
}

// The modifier bits from an xterm parameter (1 means none).
int modifier_bits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// A control byte as the PC keyboard gives it.
Key key_for_control(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return 0x0300;  // Ctrl+2 (Ctrl+@)
    case 0x08:
      return keys::kCtrlBackspace;
    case 0x09:
      return keys::kTab;
    case 0x0A:
      return keys::kCtrlEnter;
    case 0x0D:
      return keys::kEnter;
    case 0x1B:
      return keys::kEsc;
    case 0x1C:
      return 0x2B1C;  // Ctrl+backslash
    case 0x1D:
      return 0x1B1D;  // Ctrl+]
    case 0x1E:
      return 0x071E;  // Ctrl+6 (Ctrl+^)
    case 0x1F:
      return 0x0C1F;  // Ctrl+- (Ctrl+_)
    case 0x7F:
      return keys::kBackspace;
    default:
      break;
  }
  return keys::ctrl_key(static_cast<char>('a' + byte - 1));
}

Key key_for_byte(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) return key_for_control(byte);
  return keys::key_for_char(byte);
}

bool is_alnum(std::uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Alt with a main-keyboard key, where the PC has a code for it.
std::optional<Key> alt_char_key(std::uint32_t c) {
  if (is_alnum(c)) return keys::alt_key(static_cast<char>(c));
  if (c == '-') return Key{0x8200};
  if (c == '=') return Key{0x8300};
  return std::nullopt;
}

// Ctrl with a main-keyboard key, where the PC has a code for it.
std::optional<Key> ctrl_char_key(std::uint32_t c) {
  if (c >= 'a' && c <= 'z') return keys::ctrl_key(static_cast<char>(c));
  if (c >= 'A' && c <= 'Z') return keys::ctrl_key(static_cast<char>(c));
  switch (c) {
    case '@':
    case '2':
      return key_for_control(0x00);
    case '[':
      return Key{0x1A1B};
    case '\\':
      return key_for_control(0x1C);
    case ']':
      return key_for_control(0x1D);
    case '^':
    case '6':
      return key_for_control(0x1E);
    case '_':
    case '-':
      return key_for_control(0x1F);
    default:
      break;
  }
  return std::nullopt;
}

// The character a US keyboard types for a base key with Shift held, for
// reports that name the key but not the text.
std::uint32_t shifted_char(std::uint32_t c) {
  constexpr std::string_view kBase = "`1234567890-=[]\\;',./";
  constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  const auto at = kBase.find(static_cast<char>(c));
  return at == std::string_view::npos ? c : static_cast<std::uint8_t>(kShifted[at]);
}

// The key a typed code point gives: ASCII through the US keyboard table,
// anything else as its CP437 byte with no scan code.
std::optional<Key> key_for_text(std::uint32_t cp) {
  if (cp < 0x80) return key_for_byte(static_cast<std::uint8_t>(cp));
  if (cp > 0x10FFFF) return std::nullopt;
  const auto byte = unicode_to_cp437(static_cast<char32_t>(cp));
  if (!byte) return std::nullopt;
  return Key{*byte};
}

// Parameters of a control sequence: fields split by ';', each split into
// sub-fields by ':'. A missing number reads as -1.
class Params {
 public:
  explicit Params(std::string_view body) {
    fields_.emplace_back();
    fields_.back().push_back(-1);
    for (char c : body) {
      if (c == ';') {
        fields_.emplace_back();
        fields_.back().push_back(-1);
      } else if (c == ':') {
        fields_.back().push_back(-1);
      } else if (c >= '0' && c <= '9') {
        long& v = fields_.back().back();
        if (v < 0) v = 0;
        if (v < 100000000) v = v * 10 + (c - '0');
      }
    }
  }
  std::size_t count() const { return fields_.size(); }
  // The value of a field's sub-field, or fallback when it is absent.
  long get(std::size_t field, std::size_t sub = 0, long fallback = -1) const {
    if (field >= fields_.size() || sub >= fields_[field].size()) return fallback;
    const long v = fields_[field][sub];
    return v < 0 ? fallback : v;
  }
  const std::vector<long>& field(std::size_t i) const { return fields_[i]; }

 private:
  std::vector<std::vector<long>> fields_;
};

// The raw text of one ';'-separated field of a sequence's body.
std::string_view field_text(std::string_view body, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const auto semi = body.find(';', start);
    if (semi == std::string_view::npos) return {};
    start = semi + 1;
  }
  const auto end = body.find(';', start);
  return body.substr(start, end == std::string_view::npos ? end : end - start);
}

std::optional<Nav> nav_for_letter(char final_byte) {
  switch (final_byte) {
    case 'A':
      return Nav::Up;
    case 'B':
      return Nav::Down;
    case 'C':
      return Nav::Right;
    case 'D':
      return Nav::Left;
    case 'H':
      return Nav::Home;
    case 'F':
      return Nav::End;
    default:
      return std::nullopt;
  }
}

std::optional<int> function_for_letter(char final_byte) {
  switch (final_byte) {
    case 'P':
      return 1;
    case 'Q':
      return 2;
    case 'R':
      return 3;
    case 'S':
      return 4;
    default:
      return std::nullopt;
  }
}

// The key of a "CSI code ~" report. Codes 25 to 34 are what the Linux
// console, rxvt and PuTTY send for Shift+F3 to Shift+F10 (their Shift+F1 and
// Shift+F2 share 23 and 24 with F11 and F12, which xterm sends).
std::optional<Key> tilde_key(long code, int mods) {
  switch (code) {
    case 1:
    case 7:
      return nav_key(Nav::Home, mods);
    case 2:
      return nav_key(Nav::Ins, mods);
    case 3:
      return nav_key(Nav::Del, mods);
    case 4:
    case 8:
      return nav_key(Nav::End, mods);
    case 5:
      return nav_key(Nav::PgUp, mods);
    case 6:
      return nav_key(Nav::PgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return function_key(static_cast<int>(code - 10), mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return function_key(static_cast<int>(code - 11), mods);
    case 23:
      return function_key(11, mods);
    case 24:
      return function_key(12, mods);
    case 25:
    case 26:
      return function_key(static_cast<int>(code - 22), mods | kShift);
    case 28:
    case 29:
      return function_key(static_cast<int>(code - 23), mods | kShift);
    case 31:
    case 32:
    case 33:
    case 34:
      return function_key(static_cast<int>(code - 24), mods | kShift);
    default:
      break;
  }
  return std::nullopt;
}

// Kitty's keypad keys, reported by code when all keys are escape codes.
std::optional<Key> kitty_keypad_key(std::uint32_t code, int mods) {
  constexpr std::string_view kChars = "0123456789./*-+\r=,";
  const std::uint32_t index = code - kKittyKeypadFirst;
  if (index < kChars.size()) {
    if (code == kKittyKeypadEnter) return (mods & kCtrl) ? keys::kCtrlEnter : keys::kEnter;
    return keys::key_for_char(static_cast<std::uint8_t>(kChars[index]));
  }
  constexpr std::array<Nav, 10> kNavs = {Nav::Left, Nav::Right, Nav::Up,  Nav::Down, Nav::PgUp,
                                         Nav::PgDn, Nav::Home,  Nav::End, Nav::Ins,  Nav::Del};
  const std::uint32_t nav = index - static_cast<std::uint32_t>(kChars.size());
  if (nav < kNavs.size()) return nav_key(kNavs[nav], mods);
  return std::nullopt;
}

}  // namespace

InputDecoder::InputDecoder() = default;

void InputDecoder::add_sequence(std::string_view sequence, std::uint16_t key) {
  if (sequence.empty()) return;
  sequences_.insert_or_assign(std::string(sequence), key);
}

void InputDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
  // What waited longer than the delay before these bytes came is complete.
  if (!pending_.empty() && now_ms - pending_since_ >= kEscapeDelayMs) decode(true);
  if (bytes.empty()) return;
  pending_.append(bytes);
  pending_since_ = now_ms;
  decode(false);
}

std::optional<InputEvent> InputDecoder::next(std::int64_t now_ms) {
  if (!pending_.empty() && now_ms - pending_since_ >= kEscapeDelayMs) decode(true);
  if (ready_.empty()) return std::nullopt;
  InputEvent event = ready_.front();
  ready_.pop_front();
  return event;
}

std::int64_t InputDecoder::deadline() const {
  return pending_.empty() ? -1 : pending_since_ + kEscapeDelayMs;
}

void InputDecoder::decode(bool resolve) {
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const std::size_t used = decode_one(std::string_view(pending_).substr(pos), resolve);
    if (used == 0) break;
    pos += used;
  }
  pending_.erase(0, pos);
}

std::size_t InputDecoder::decode_one(std::string_view in, bool resolve) {
  // Sequences from terminfo win when one matches whole; one that has only
  // begun keeps the bytes waiting.
  std::size_t best = 0;
  Key best_key = 0;
  bool longer_possible = false;
  for (const auto& [sequence, key] : sequences_) {
    if (sequence.size() <= in.size()) {
      if (in.substr(0, sequence.size()) == sequence && sequence.size() > best) {
        best = sequence.size();
        best_key = key;
      }
    } else if (std::string_view(sequence).substr(0, in.size()) == in) {
      longer_possible = true;
    }
  }
  if (longer_possible && !resolve) return 0;
  if (best > 0) {
    push_key(best_key);
    return best;
  }

  const auto byte = static_cast<std::uint8_t>(in[0]);
  if (byte == 0x1B) return decode_escape(in, resolve);
  if (byte >= 0x80) return decode_utf8(in, resolve);
  push_key(key_for_byte(byte));
  return 1;
}

std::size_t InputDecoder::decode_escape(std::string_view in, bool resolve) {
  if (in.size() < 2) {
    if (!resolve) return 0;
    push_key(keys::kEsc);
    return 1;
  }
  const auto second = static_cast<std::uint8_t>(in[1]);
  if (second == '[') return decode_csi(in, resolve);
  if (second == 'O') return decode_ss3(in, resolve);
  if (second >= 0x20 && second < 0x7F) {
    // The terminal's Meta prefix: Alt with that key.
    const auto alt = alt_char_key(second);
    push_key(alt ? *alt : keys::key_for_char(second));
    return 2;
  }
  if (second >= 0x80) return 1;  // Alt with a non-ASCII key: the key alone.
  // A control byte or another ESC cannot belong to this one.
  push_key(keys::kEsc);
  return 1;
}

std::size_t InputDecoder::decode_ss3(std::string_view in, bool resolve) {
  std::size_t i = 2;
  while (i < in.size() && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) ++i;
  if (i == in.size()) {
    if (!resolve) return 0;
    // ESC O and nothing else is Alt+O; a cut-off sequence is dropped.
    if (i == 2) push_key(keys::alt_key('o'));
    return i;
  }
  const char final_byte = in[i];
  if (final_byte < 0x40 || final_byte > 0x7E) {
    if (i == 2) push_key(keys::alt_key('o'));
    return i;
  }
  const Params params(in.substr(2, i - 2));
  // Old terminals put the modifier first (ESC O 2 P), newer ones second.
  const long mod_param = params.count() >= 2 ? params.get(1, 0, 1) : params.get(0, 0, 1);
  const int mods = modifier_bits(static_cast<int>(mod_param));
  if (auto nav = nav_for_letter(final_byte)) {
    push_key(nav_key(*nav, mods));
  } else if (auto fn = function_for_letter(final_byte)) {
    push_key(function_key(*fn, mods));
  } else if (final_byte == 'M') {
    push_key((mods & kCtrl) ? keys::kCtrlEnter : keys::kEnter);
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    // The keypad in application mode.
    constexpr std::string_view kKeypad = "*+,-./0123456789";
    push_key(keys::key_for_char(static_cast<std::uint8_t>(kKeypad[final_byte - 'j'])));
  } else if (final_byte == 'X') {
    push_key(keys::key_for_char('='));
  } else if (final_byte == 'c' || final_byte == 'd') {
    // rxvt's Ctrl+Right and Ctrl+Left.
    push_key(nav_key(final_byte == 'c' ? Nav::Right : Nav::Left, kCtrl));
  } else if (final_byte == 'a' || final_byte == 'b') {
    push_key(nav_key(final_byte == 'a' ? Nav::Up : Nav::Down, kCtrl));
  }
  return i + 1;
}

std::size_t InputDecoder::decode_csi(std::string_view in, bool resolve) {
  if (in.size() < 3) return resolve ? 2 : 0;

  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (in[2] == '[') {
    if (in.size() < 4) return resolve ? 3 : 0;
    const char c = in[3];
    if (c >= 'A' && c <= 'E') push_key(keys::function_key(c - 'A' + 1));
    return (c >= 0x40 && c <= 0x7E) ? 4 : 3;
  }

  // The old mouse report: ESC [ M and three raw bytes.
  if (in[2] == 'M') {
    if (in.size() < 6) return resolve ? in.size() : 0;
    handle_legacy_mouse(in.substr(3, 3));
    return 6;
  }

  std::size_t i = 2;
  while (i < in.size()) {
    const auto b = static_cast<std::uint8_t>(in[i]);
    // rxvt ends Shift-modified keys with '$', which is otherwise an
    // intermediate byte no reply we ask for uses.
    if ((b >= 0x40 && b <= 0x7E) || b == '$') break;
    // A byte that cannot be inside a sequence ends it; the sequence so far
    // is dropped and the byte is read on its own.
    if (b < 0x20 || b > 0x7E) return i;
    ++i;
    if (i >= kMaxSequence) return i;
  }
  if (i == in.size()) return resolve ? i : 0;
  handle_csi(in.substr(2, i - 2), in[i]);
  return i + 1;
}

void InputDecoder::handle_csi(std::string_view body, char final_byte) {
  if (!body.empty() && body[0] == '<') {
    if (final_byte == 'M' || final_byte == 'm') handle_sgr_mouse(body.substr(1), final_byte);
    return;
  }
  if (!body.empty() && body[0] == '?') {
    // The answer to the kitty keyboard query: remembered, never a key.
    if (final_byte == 'u') kitty_supported_ = true;
    return;
  }
  if (!body.empty() && (body[0] < '0' || body[0] > ';')) return;  // other private replies

  const Params params(body);
  const long first = params.get(0);
  const int mods = modifier_bits(static_cast<int>(params.get(1, 0, 1)));
  const long event_type = params.get(1, 1, 1);

  switch (final_byte) {
    case 'u':
      handle_codepoint_key(static_cast<std::uint32_t>(std::max(first, 0L)),
                           static_cast<int>(params.get(1, 0, 1)), static_cast<int>(event_type),
                           field_text(body, 2));
      return;
    case '~':
    case '^':
    case '@':
    case '$': {
      if (event_type == kEventRelease) return;
      if (final_byte == '~' && first == 27) {
        // xterm's modifyOtherKeys: CSI 27 ; modifiers ; code ~.
        handle_codepoint_key(static_cast<std::uint32_t>(std::max(params.get(2), 0L)),
                             static_cast<int>(params.get(1, 0, 1)), 1, "");
        return;
      }
      // rxvt marks Ctrl with '^', Shift with '$' and both with '@'.
      int key_mods = mods;
      if (final_byte == '^') key_mods |= kCtrl;
      if (final_byte == '$') key_mods |= kShift;
      if (final_byte == '@') key_mods |= kCtrl | kShift;
      if (auto key = tilde_key(first, key_mods)) push_key(*key);
      return;
    }
    case 'Z':
      if (event_type != kEventRelease) push_key(keys::kShiftTab);
      return;
    default:
      break;
  }
  // Letter keys carry "1" (or nothing) first; anything else with these
  // final bytes is a reply such as a cursor position report.
  if (first > 1 || event_type == kEventRelease) return;
  if (auto nav = nav_for_letter(final_byte)) {
    push_key(nav_key(*nav, mods));
  } else if (auto fn = function_for_letter(final_byte)) {
    push_key(function_key(*fn, mods));
  } else if (final_byte >= 'a' && final_byte <= 'd') {
    // rxvt's Shift+arrows: the arrows.
    constexpr std::array<Nav, 4> kArrows = {Nav::Up, Nav::Down, Nav::Right, Nav::Left};
    push_key(nav_key(kArrows[static_cast<std::size_t>(final_byte - 'a')], 0));
  }
}

void InputDecoder::handle_codepoint_key(std::uint32_t code, int modifier_param, int event_type,
                                        std::string_view text) {
  const int mods = modifier_bits(modifier_param);
  if (code == kKittyLeftShift || code == kKittyRightShift) {
    const std::uint8_t bit = code == kKittyLeftShift ? kLeftShiftFlag : kRightShiftFlag;
    const std::uint8_t before = kitty_shift_;
    if (event_type == kEventRelease) {
      kitty_shift_ = static_cast<std::uint8_t>(kitty_shift_ & ~bit);
    } else {
      kitty_shift_ = static_cast<std::uint8_t>(kitty_shift_ | bit);
    }
    if (kitty_shift_ != before) {
      InputEvent event;
      event.kind = InputEvent::Kind::ShiftState;
      event.shift_flags = kitty_shift_;
      ready_.push_back(event);
    }
    return;
  }
  if (event_type == kEventRelease) return;

  switch (code) {
    case 13:
      push_key((mods & kCtrl) ? keys::kCtrlEnter : keys::kEnter);
      return;
    case 27:
      push_key(keys::kEsc);
      return;
    case 9:
      push_key((mods & kShift) ? keys::kShiftTab : keys::kTab);
      return;
    case 127:
      push_key((mods & kCtrl) ? keys::kCtrlBackspace : keys::kBackspace);
      return;
    case 8:
      push_key(keys::kCtrlBackspace);
      return;
    default:
      break;
  }
  if (code >= kKittyKeypadFirst && code <= kKittyKeypadLast) {
    if (auto key = kitty_keypad_key(code, mods)) push_key(*key);
    return;
  }
  // Other codes of the private use area are modifier, media and lock keys.
  if (code >= 0xE000 && code <= 0xF8FF) return;
  if (code < 0x20) {
    push_key(key_for_byte(static_cast<std::uint8_t>(code)));
    return;
  }
  if (mods & kAlt) {
    if (auto key = alt_char_key(code)) {
      push_key(*key);
      return;
    }
  } else if (mods & kCtrl) {
    if (auto key = ctrl_char_key(code)) {
      push_key(*key);
      return;
    }
  }
  // The text the terminal says the key typed, when it says so.
  if (!text.empty() && !(mods & (kAlt | kCtrl))) {
    const Params codepoints(text);
    for (long cp : codepoints.field(0)) {
      if (cp <= 0) continue;
      if (auto key = key_for_text(static_cast<std::uint32_t>(cp))) push_key(*key);
    }
    return;
  }
  std::uint32_t typed = code;
  const bool upper = ((mods & kShift) != 0) != ((mods & kCapsLock) != 0);
  if ((mods & kShift) && !(typed >= 'a' && typed <= 'z')) typed = shifted_char(typed);
  if (typed >= 'a' && typed <= 'z' && upper) typed = typed - 'a' + 'A';
  if (auto key = key_for_text(typed)) push_key(*key);
}

void InputDecoder::handle_sgr_mouse(std::string_view body, char final_byte) {
  const Params params(body);
  const long code = params.get(0);
  const long x = params.get(1);
  const long y = params.get(2);
  if (code < 0 || x < 0 || y < 0) return;
  // The wheel and the extra buttons have no place in the driver's model.
  if (code & (64 | 128)) return;
  const long button = code & 3;
  const bool motion = (code & 32) != 0;
  const std::uint8_t bit = button == 0 ? 0x01 : button == 2 ? 0x02 : 0x00;
  const int row = static_cast<int>(y) - 1;
  const int col = static_cast<int>(x) - 1;
  if (final_byte == 'm') {
    if (bit == 0) return;
    mouse_buttons_ = static_cast<std::uint8_t>(mouse_buttons_ & ~bit);
    push_mouse(row, col, false);
  } else if (motion) {
    // A motion report with no button down says a release went missing.
    if (button == 3) mouse_buttons_ = 0;
    push_mouse(row, col, true);
  } else {
    if (bit == 0) return;
    mouse_buttons_ = static_cast<std::uint8_t>(mouse_buttons_ | bit);
    push_mouse(row, col, false);
  }
}

void InputDecoder::handle_legacy_mouse(std::string_view report) {
  const int code = static_cast<std::uint8_t>(report[0]) - 32;
  const int col = static_cast<std::uint8_t>(report[1]) - 33;
  const int row = static_cast<std::uint8_t>(report[2]) - 33;
  if (code < 0 || (code & (64 | 128))) return;
  const int button = code & 3;
  if (code & 32) {
    push_mouse(row, col, true);
  } else if (button == 3) {
    // This encoding does not say which button went up.
    mouse_buttons_ = 0;
    push_mouse(row, col, false);
  } else if (button != 1) {
    mouse_buttons_ = static_cast<std::uint8_t>(mouse_buttons_ | (button == 0 ? 0x01 : 0x02));
    push_mouse(row, col, false);
  }
}

std::size_t InputDecoder::decode_utf8(std::string_view in, bool resolve) {
  const auto lead = static_cast<std::uint8_t>(in[0]);
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 1;  // a stray continuation byte or an invalid lead: dropped
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= in.size()) return resolve ? i : 0;
    const auto b = static_cast<std::uint8_t>(in[i]);
    if ((b & 0xC0) != 0x80) return i;
    cp = cp << 6 | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
  if (!overlong && !invalid) {
    if (auto key = key_for_text(cp)) push_key(*key);
  }
  return length;
}

void InputDecoder::push_key(std::uint16_t key) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = key;
  ready_.push_back(event);
}

void InputDecoder::push_mouse(int row, int col, bool motion) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  // Cells beyond the 80x25 screen of a larger terminal are reported as they
  // are; the mouse driver leaves them alone.
  event.mouse.row = std::max(row, 0);
  event.mouse.col = std::max(col, 0);
  event.mouse.buttons = mouse_buttons_;
  event.mouse.motion = motion;
  ready_.push_back(event);
}

}  // namespace zk
