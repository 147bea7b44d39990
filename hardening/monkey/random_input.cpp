/*
 * Turns draws from one seeded generator into terminal input, one Action per call of next(). next()
 * picks a maker by weight; most makers settle what is typed and hand it to key(), which wraps a
 * decoded key event, or to bytes(), which yields raw bytes for the decoder, sometimes cut in two.
 * Mouse reports given as events, pauses and the two stop requests build their Action directly. All
 * draws share rng_, so adding, removing or reordering one shifts the actions that follow for the
 * same seed.
 */
#include "hardening/monkey/random_input.h"

#include <array>
#include <cstdio>

#include "platform/terminal/bios_keys.h"

namespace zk::monkey {
namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// The xterm modifier parameter of a set of modifiers (Shift 1, Alt 2, Ctrl 4).
std::string modifier_parameter(int mods) { return std::to_string(mods + 1); }

// The xterm sequence of function key n (1 to 12) with modifiers.
std::string function_key_sequence(int n, int mods) {
  // F1 to F4 end in the letters P to S, the others in a number and a tilde, so the two ranges are
  // built apart. Plain F1 is Esc O P, but Shift+F1 has to change to the bracket form to carry its
  // modifier: Esc [1;2P.
  if (n <= 4) {
    const char final_byte = static_cast<char>('P' + n - 1);
    if (mods == 0) return std::string(kEsc) + "O" + final_byte;
    return std::string(kEsc) + "[1;" + modifier_parameter(mods) + final_byte;
  }
  // The codes skip 16 and 22, so they are looked up and not computed. n = 5 takes index 0 and n =
  // 12 index 7, the last; Ctrl+F5 gives Esc [15;5~.
  constexpr std::array<int, 8> kTildeCodes = {15, 17, 18, 19, 20, 21, 23, 24};
  const std::string code = std::to_string(kTildeCodes[static_cast<std::size_t>(n - 5)]);
  if (mods == 0) return std::string(kEsc) + "[" + code + "~";
  return std::string(kEsc) + "[" + code + ";" + modifier_parameter(mods) + "~";
}

std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

}  // namespace

std::string describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Key:
      return "key " + hex(event.key, 4);
    case InputEvent::Kind::Mouse:
      return "mouse " + std::to_string(event.mouse.row) + "," + std::to_string(event.mouse.col) +
             " buttons " + std::to_string(event.mouse.buttons) + (event.mouse.motion ? " motion" : "");
    case InputEvent::Kind::ShiftState:
      return "shift " + hex(event.shift_flags, 2);
  }
  return {};
}

std::string escaped(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char text[8];
      // The literal is closed and reopened after a hex escape, since C++ takes in as many hex
      // digits as follow. Byte 0x1B before the letter A comes out as \x1B""A; without the break it
      // would read as \x1BA.
      std::snprintf(text, sizeof text, "\\x%02X\"\"", c);
      out += text;
    }
  }
  return out + "\"";
}

Action RandomInput::key(std::uint16_t key, std::string what) {
  InputEvent event;
  event.key = key;
  Action action{.events = {event}, .what = std::move(what)};
  if (action.what.empty()) action.what = describe(event);
  return action;
}

Action RandomInput::bytes(std::string bytes, std::string what) {
  Action action;
  // Now and then a sequence arrives in two reads, close together or with
  // more than the escape delay between them.
  if (bytes.size() > 1 && chance(0.1)) {
    // The cut falls between 1 and size - 1, so neither feed is empty: three bytes are split after
    // the first or the second. The size check above keeps the range given to below() from being
    // empty.
    const auto cut = static_cast<std::size_t>(1 + below(static_cast<int>(bytes.size()) - 1));
    action.feeds = {bytes.substr(0, cut), bytes.substr(cut)};
    action.feed_gap_ms = chance(0.7) ? 5 : 40;
    action.what = what + " bytes " + escaped(action.feeds[0]) + " +" + std::to_string(action.feed_gap_ms) +
                  "ms " + escaped(action.feeds[1]);
    return action;
  }
  action.what = what + " bytes " + escaped(bytes);
  action.feeds = {std::move(bytes)};
  return action;
}

// Four in five characters bypass the decoder as a key event; the rest go through it as a single
// byte, which is too short for bytes() to split.
Action RandomInput::typed_char(char ch) {
  if (chance(0.8)) return key(keys::key_for_char(static_cast<std::uint8_t>(ch)), "");
  return bytes(std::string(1, ch), "char");
}

Action RandomInput::main_letter() {
  constexpr std::string_view kLetters = "ACDEGIMPSTQ";
  char letter = kLetters[static_cast<std::size_t>(below(static_cast<int>(kLetters.size())))];
  if (chance(0.3)) letter = static_cast<char>(letter - 'A' + 'a');
  return typed_char(letter);
}

Action RandomInput::navigation_key() {
  struct Nav {
    std::uint16_t key;
    const char* sequence;
  };
  // Each entry pairs a key with one byte sequence for it. Up, Down, Home and End stand here twice
  // with different sequences, so each is drawn twice as often as the other keys, 2 times in 24.
  static const std::vector<Nav> kNavs = {
      {keys::kUp, "\x1b[A"},           {keys::kDown, "\x1b[B"},        {keys::kRight, "\x1b[C"},
      {keys::kLeft, "\x1b[D"},         {keys::kUp, "\x1bOA"},          {keys::kDown, "\x1bOB"},
      {keys::kHome, "\x1b[H"},         {keys::kEnd, "\x1b[F"},         {keys::kHome, "\x1b[1~"},
      {keys::kEnd, "\x1b[4~"},         {keys::kPgUp, "\x1b[5~"},       {keys::kPgDn, "\x1b[6~"},
      {keys::kIns, "\x1b[2~"},         {keys::kDel, "\x1b[3~"},        {keys::kCtrlLeft, "\x1b[1;5D"},
      {keys::kCtrlRight, "\x1b[1;5C"}, {keys::kCtrlHome, "\x1b[1;5H"}, {keys::kCtrlEnd, "\x1b[1;5F"},
      {keys::kCtrlPgUp, "\x1b[5;5~"},  {keys::kCtrlPgDn, "\x1b[6;5~"}, {keys::kTab, "\t"},
      {keys::kShiftTab, "\x1b[Z"},     {keys::kBackspace, "\x7f"},     {keys::kCtrlBackspace, "\x08"},
  };
  const Nav& nav = pick(kNavs);
  if (chance(0.6)) return key(nav.key, "");
  return bytes(nav.sequence, "nav");
}

Action RandomInput::function_key() {
  // F1 opens the help wherever it is defined: more often than the others.
  const int n = chance(0.3) ? 1 : 1 + below(12);
  const int mods = chance(0.6) ? 0 : std::array<int, 4>{1, 2, 4, 5}[static_cast<std::size_t>(below(4))];
  if (chance(0.5)) return bytes(function_key_sequence(n, mods), "F" + std::to_string(n));
  std::uint16_t code = keys::function_key(n);
  // F11 and F12 have constants of their own, and as the cases below stop at 10, a modifier drawn
  // for them shows only in the byte form above.
  if (n == 11) code = keys::kF11;
  if (n == 12) code = keys::kF12;
  if (n <= 10 && (mods & 2)) code = keys::alt_function_key(n);
  // Shift+Ctrl (5) lands here as plain Ctrl: bit 4 is set, and the Shift case below wants exactly
  // 1. The three conditions exclude each other, so at most one replaces the code.
  if (n <= 10 && !(mods & 2) && (mods & 4)) code = keys::ctrl_function_key(n);
  if (n <= 10 && mods == 1) code = keys::shift_function_key(n);
  return key(code, "");
}

Action RandomInput::shifted_function_key() {
  const int n = 1 + below(10);
  switch (below(3)) {
    case 0:
      return key(keys::shift_function_key(n), "");
    case 1:
      return bytes(function_key_sequence(n, 1), "Shift+F" + std::to_string(n));
    default: {
      // The Linux console's and rxvt's Shift+F3 to Shift+F10.
      constexpr std::array<int, 8> kCodes = {25, 26, 28, 29, 31, 32, 33, 34};
      const int at = below(8);
      return bytes("\x1b[" + std::to_string(kCodes[static_cast<std::size_t>(at)]) + "~",
                   "console Shift+F" + std::to_string(at + 3));
    }
  }
}

Action RandomInput::alt_key() {
  constexpr std::string_view kKeys = "abcdefghijklmnopqrstuvwxyz0123456789-=";
  const char ch = kKeys[static_cast<std::size_t>(below(static_cast<int>(kKeys.size())))];
  // The PC has Alt codes for letters and digits only; the rest come as bytes.
  if (chance(0.5) || ch == '-' || ch == '=') return bytes(std::string(kEsc) + ch, "Alt");
  return key(keys::alt_key(ch), "");
}

Action RandomInput::ctrl_key() {
  const auto byte = static_cast<char>(below(0x20));
  // 0x1B is the escape byte, which esc() sends alone, so here it is doubled. The other values from
  // 0 to 0x1F go out singly, tab and carriage return among them.
  if (byte == 0x1B) return bytes("\x1b\x1b", "Esc Esc");
  return bytes(std::string(1, byte), "Ctrl");
}

std::pair<int, int> RandomInput::mouse_cell() {
  // The choice rows and the page arrows of the main screen, else anywhere
  // (now and then beyond the 80x25 screen, as a larger terminal reports).
  switch (below(4)) {
    case 0:
      return {6 + 2 * below(5), below(80)};
    case 1:
      return {3, 5 + below(11)};
    case 2:
      return {below(40), below(140)};
    default:
      return {below(25), below(80)};
  }
}

// Builds one list of press, motion and release reports, then delivers all of it in a single form:
// half the time as decoded events, four times in ten as SGR sequences, one time in ten in the old
// form.
Action RandomInput::mouse() {
  struct Report {
    int row, col;
    std::uint8_t buttons;
    bool motion;
  };
  std::vector<Report> reports;
  auto [row, col] = mouse_cell();
  const std::uint8_t button = chance(0.7) ? 1 : 2;
  std::string kind;
  switch (below(5)) {
    case 0:
    case 1:
      kind = button == 1 ? "click" : "right click";
      reports = {{row, col, button, false}, {row, col, 0, false}};
      break;
    case 2:
      kind = "double click";
      reports = {
          {row, col, button, false}, {row, col, 0, false}, {row, col, button, false}, {row, col, 0, false}};
      break;
    case 3: {
      kind = "drag";
      reports.push_back({row, col, button, false});
      // One to six steps, since the count includes 0. row and col themselves move, so each step
      // starts from the last and the release comes where the drag ended. A step is at most 2 rows
      // and 4 columns, and the clamp keeps cells from going negative.
      for (int step = below(6); step >= 0; --step) {
        row = std::max(0, row + below(5) - 2);
        col = std::max(0, col + below(9) - 4);
        reports.push_back({row, col, button, true});
      }
      reports.push_back({row, col, 0, false});
      break;
    }
    default:
      kind = "move";
      reports = {{row, col, 0, true}};
      break;
  }
  const int form = below(10);
  if (form < 5) {
    Action action;
    action.what = kind + ":";
    for (const Report& r : reports) {
      InputEvent event;
      event.kind = InputEvent::Kind::Mouse;
      event.mouse = MouseReport{r.row, r.col, r.buttons, r.motion};
      action.events.push_back(event);
      action.what += " " + describe(event);
    }
    return action;
  }
  // As the terminal reports it: SGR, or the old form where the cells fit.
  const bool legacy = form == 9 && row < 200 && col < 200;
  const int code = button == 1 ? 0 : 2;
  std::string sequence;
  for (const Report& r : reports) {
    const bool release = !r.motion && r.buttons == 0;
    // Motion adds 32 to the button's code, with 3 standing for no button: a drag with button 1
    // sends 32, a plain move 35. The old form also says release with 3 and so loses which button
    // it was, while SGR repeats the button and marks the release by its final m.
    const int report_code = r.motion ? 32 + (r.buttons ? code : 3) : (release && legacy ? 3 : code);
    if (legacy) {
      sequence += "\x1b[M";
      // Each value travels as one byte offset by 32, with cells counted from 1: a press of button
      // 1 at row 3, column 5 sends 32, 38, 36. The limit of 200 holds a cell's byte to 232 at
      // most.
      sequence += static_cast<char>(32 + report_code);
      sequence += static_cast<char>(33 + r.col);
      sequence += static_cast<char>(33 + r.row);
    } else {
      sequence += "\x1b[<" + std::to_string(report_code) + ";" + std::to_string(r.col + 1) + ";" +
                  std::to_string(r.row + 1) + (release ? 'm' : 'M');
    }
  }
  return bytes(sequence, kind);
}

std::string RandomInput::printable_text(int length) {
  std::string text;
  // The range is 0x20 to 0x7E, so the escape byte cannot occur. paste() rests on this: its text
  // cannot hold the end marker by chance.
  for (int i = 0; i < length; ++i) text += static_cast<char>(0x20 + below(95));
  return text;
}

Action RandomInput::paste() {
  std::string text = printable_text(1 + (chance(0.2) ? below(400) : below(30)));
  // The text has at least one character, so below() has a range to draw from. The return goes in
  // front of an existing character, not after the last.
  if (chance(0.3)) text.insert(static_cast<std::size_t>(below(static_cast<int>(text.size()))), "\r");
  return bytes(std::string(kPasteStart) + text + std::string(kPasteEnd), "paste");
}

Action RandomInput::invalid_utf8() {
  static const std::vector<std::string> kInvalid = {
      "\x80",
      "\xBF",
      "\xC0\xAF",
      "\xC1\x81",
      "\xE0\x80\xAF",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      "\xF5\x80\x80\x80",
      "\xFE",
      "\xFF",
      "\xC3",
      "\xE2\x82",
      "\xF0\x9F\x98",
      "\xC3\x28",
      "\xE2\x28\xA1",
  };
  std::string text;
  for (int n = 1 + below(4); n > 0; --n) {
    if (chance(0.5)) {
      text += pick(kInvalid);
    } else {
      text += static_cast<char>(0x80 + below(0x80));
    }
  }
  return bytes(text, "invalid UTF-8");
}

Action RandomInput::non_ascii_text() {
  static const std::vector<std::string> kText = {"\xC3\xA9",     "\xC3\xBC",         "\xC3\x9F",
                                                 "\xE2\x94\x80", "\xE2\x95\x90",     "\xC2\xA3",
                                                 "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD"};
  return bytes(pick(kText), "UTF-8");
}

Action RandomInput::long_input() { return bytes(printable_text(200 + below(1800)), "long input"); }

Action RandomInput::garbage_sequence() {
  std::string s(kEsc);
  switch (below(6)) {
    case 0: {
      // A control sequence with random parameters and final byte.
      s += '[';
      for (int n = below(6); n > 0; --n) s += "0123456789;:<=>?"[below(16)];
      s += static_cast<char>(0x40 + below(0x3F));
      break;
    }
    case 1:
      s += 'O';
      s += static_cast<char>(0x20 + below(0x5F));
      break;
    case 2:
      // A kitty key report of a random code and modifiers.
      s += "[" + std::to_string(below(2) ? below(130) : 57344 + below(200)) + ";" +
           std::to_string(1 + below(16)) + (chance(0.3) ? ":" + std::to_string(1 + below(3)) : "") + "u";
      break;
    case 3:
      // A sequence that never ends, or stops halfway.
      s += "[" + std::string(static_cast<std::size_t>(below(300)), '1');
      break;
    case 4:
      // The header of an old mouse report, which takes three bytes after it; zero to three follow,
      // so the report may stop short.
      s += "[M";
      for (int n = below(4); n > 0; --n) s += static_cast<char>(below(256));
      break;
    default:
      for (int n = below(30); n > 0; --n) s += static_cast<char>(below(256));
      break;
  }
  return bytes(s, "garbage");
}

Action RandomInput::password() {
  std::vector<std::string> passwords = known_passwords ? known_passwords() : std::vector<std::string>{};
  // An empty password would be typed as a bare return. With none left, Enter is sent instead, as
  // pick() must not get an empty list: below(0) has no valid range.
  std::erase(passwords, std::string());
  if (passwords.empty()) return key(keys::kEnter, "");
  return bytes(pick(passwords) + "\r", "password");
}

Action RandomInput::pause() {
  // Mostly a moment; now and then long enough for the screen blanker.
  const std::int64_t ms = chance(0.1) ? 60'000 + below(360'000) : 200 + below(5'000);
  return Action{.pause_ms = ms, .what = "pause " + std::to_string(ms) + "ms"};
}

Action RandomInput::shift_change(bool down) {
  const std::string code = chance(0.5) ? "57441" : "57447";
  return bytes("\x1b[" + code + (down ? ";2u" : ";1:3u"), down ? "Shift down" : "Shift up");
}

Action RandomInput::digit() { return typed_char(static_cast<char>('0' + below(10))); }
Action RandomInput::yes_no() {
  return typed_char(std::string_view("YNyn")[static_cast<std::size_t>(below(4))]);
}
Action RandomInput::esc() { return chance(0.7) ? key(keys::kEsc, "") : bytes(std::string(kEsc), "Esc"); }
Action RandomInput::enter() { return chance(0.7) ? key(keys::kEnter, "") : bytes("\r", "Enter"); }
Action RandomInput::space() { return typed_char(' '); }
Action RandomInput::printable() { return typed_char(static_cast<char>(0x20 + below(95))); }
// Without kitty reports a press of Shift alone has no byte sequence to send, so a shifted function
// key stands in.
Action RandomInput::shift_down() { return kitty_ ? shift_change(true) : shifted_function_key(); }
Action RandomInput::interrupt() { return Action{.interrupt = true, .what = "Ctrl-Break"}; }
Action RandomInput::end_request() { return Action{.end_request = true, .what = "SIGTERM"}; }

Action RandomInput::next(bool kitty, bool shift_held) {
  // Kept in a member because the makers in the table take no arguments; shift_down() reads it.
  kitty_ = kitty;
  if (kitty && shift_held) {
    // The utilities panel is open while Shift is held.
    const int roll = below(100);
    if (roll < 55) return shifted_function_key();
    // The remaining quarter falls through to the general table, so ordinary input also arrives
    // with Shift held.
    if (roll < 75) return shift_change(false);
  }
  struct Choice {
    int weight;
    Action (RandomInput::*make)();
  };
  // The weights add up to 1008, so they read nearly as parts per thousand: main_letter comes about
  // 14 times in 100, end_request about once in 1000. A new maker needs only an entry here, but it
  // changes what a given seed yields.
  static const std::vector<Choice> kChoices = {
      {140, &RandomInput::main_letter}, {80, &RandomInput::digit},
      {40, &RandomInput::yes_no},       {90, &RandomInput::esc},
      {80, &RandomInput::enter},        {20, &RandomInput::space},
      {80, &RandomInput::printable},    {100, &RandomInput::navigation_key},
      {60, &RandomInput::function_key}, {40, &RandomInput::shifted_function_key},
      {30, &RandomInput::alt_key},      {30, &RandomInput::ctrl_key},
      {100, &RandomInput::mouse},       {10, &RandomInput::paste},
      {10, &RandomInput::invalid_utf8}, {10, &RandomInput::non_ascii_text},
      {5, &RandomInput::long_input},    {10, &RandomInput::garbage_sequence},
      {10, &RandomInput::password},     {30, &RandomInput::pause},
      {30, &RandomInput::shift_down},   {2, &RandomInput::interrupt},
      {1, &RandomInput::end_request},
  };
  static std::discrete_distribution<std::size_t> choose = [] {
    std::vector<int> weights;
    for (const Choice& c : kChoices) weights.push_back(c.weight);
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
  }();
  return (this->*kChoices[choose(rng_)].make)();
}

}  // namespace zk::monkey
