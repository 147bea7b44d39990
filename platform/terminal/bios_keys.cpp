#include "platform/terminal/bios_keys.h"

#include <cctype>

namespace zk::keys {
namespace {

// Scan codes of the US keyboard for the printable ASCII characters
// 0x20 to 0x7E, the shifted and unshifted symbols sharing their key.
// clang-format off
constexpr std::uint8_t kPrintableScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 to 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A to G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H to O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P to W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a to g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h to o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p to w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};
// clang-format on

}  // namespace

std::uint8_t scan_code_for_char(std::uint8_t ch) {
  if (ch >= 0x20 && ch <= 0x7E) return kPrintableScan[ch - 0x20];
  switch (ch) {
    case 0x0D:
      return 0x1C;
    case 0x0A:
      return 0x1C;
    case 0x09:
      return 0x0F;
    case 0x08:
      return 0x0E;
    case 0x1B:
      return 0x01;
    default:
      break;
  }
  if (ch >= 1 && ch <= 26) return kPrintableScan['a' + ch - 1 - 0x20];
  return 0;
}

Key key_for_char(std::uint8_t ch) { return static_cast<Key>(scan_code_for_char(ch) << 8 | ch); }

Key ctrl_key(char letter) {
  const int lower = std::tolower(static_cast<unsigned char>(letter));
  const auto ch = static_cast<std::uint8_t>(lower - 'a' + 1);
  return static_cast<Key>(scan_code_for_char(static_cast<std::uint8_t>(lower)) << 8 | ch);
}

Key alt_key(char letter_or_digit) {
  const int lower = std::tolower(static_cast<unsigned char>(letter_or_digit));
  std::uint8_t scan = scan_code_for_char(static_cast<std::uint8_t>(lower));
  // Alt+digits have their own scan codes on the PC: 0x78 to 0x81.
  if (lower >= '1' && lower <= '9') scan = static_cast<std::uint8_t>(0x78 + lower - '1');
  if (lower == '0') scan = 0x81;
  return static_cast<Key>(scan << 8);
}

}  // namespace zk::keys
