#pragma once
// Key codes in the BIOS form: scan code in the high byte, character in the
// low byte. These are the codes every key read of the kit returns.

#include <cstdint>

namespace zk::keys {

using Key = std::uint16_t;

constexpr Key kEsc = 0x011B;
constexpr Key kEnter = 0x1C0D;
constexpr Key kCtrlEnter = 0x1C0A;
constexpr Key kTab = 0x0F09;
constexpr Key kShiftTab = 0x0F00;
constexpr Key kBackspace = 0x0E08;
constexpr Key kCtrlBackspace = 0x0E7F;
constexpr Key kUp = 0x4800;
constexpr Key kDown = 0x5000;
constexpr Key kLeft = 0x4B00;
constexpr Key kRight = 0x4D00;
constexpr Key kHome = 0x4700;
constexpr Key kEnd = 0x4F00;
constexpr Key kPgUp = 0x4900;
constexpr Key kPgDn = 0x5100;
constexpr Key kIns = 0x5200;
constexpr Key kDel = 0x5300;
constexpr Key kCtrlLeft = 0x7300;
constexpr Key kCtrlRight = 0x7400;
constexpr Key kCtrlHome = 0x7700;
constexpr Key kCtrlEnd = 0x7500;
constexpr Key kCtrlPgUp = 0x8400;
constexpr Key kCtrlPgDn = 0x7600;
constexpr Key kAltLeft = 0x9B00;
constexpr Key kF1 = 0x3B00;  // F1 to F10: 0x3B00 to 0x4400
constexpr Key kF10 = 0x4400;
constexpr Key kF11 = 0x8500;
constexpr Key kF12 = 0x8600;
constexpr Key kShiftF1 = 0x5400;  // Shift+F1 to Shift+F10: 0x5400 to 0x5D00
constexpr Key kShiftF10 = 0x5D00;
constexpr Key kCtrlF1 = 0x5E00;  // Ctrl+F1 to Ctrl+F10: 0x5E00 to 0x6700
constexpr Key kAltF1 = 0x6800;   // Alt+F1 to Alt+F10: 0x6800 to 0x7100
constexpr Key kAltQ = 0x1000;

constexpr Key function_key(int n) { return static_cast<Key>(kF1 + ((n - 1) << 8)); }
constexpr Key shift_function_key(int n) { return static_cast<Key>(kShiftF1 + ((n - 1) << 8)); }
constexpr Key ctrl_function_key(int n) { return static_cast<Key>(kCtrlF1 + ((n - 1) << 8)); }
constexpr Key alt_function_key(int n) { return static_cast<Key>(kAltF1 + ((n - 1) << 8)); }

constexpr std::uint8_t char_of(Key key) { return static_cast<std::uint8_t>(key & 0xFF); }
constexpr std::uint8_t scan_of(Key key) { return static_cast<std::uint8_t>(key >> 8); }

// The scan code of the US keyboard key that types this ASCII character
// (0 for characters of other code pages, typed as Alt+numpad on a PC).
std::uint8_t scan_code_for_char(std::uint8_t ch);

// A typed character as the BIOS reports it.
Key key_for_char(std::uint8_t ch);
// Ctrl+letter ('a' to 'z'): the control character with the letter's scan code.
Key ctrl_key(char letter);
// Alt+letter or Alt+digit: the scan code with a zero character.
Key alt_key(char letter_or_digit);

}  // namespace zk::keys
