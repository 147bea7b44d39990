#include "platform/base/utf8_to_cp437.h"

#include <cstdio>

#include "platform/base/cp437.h"

namespace zk {
namespace {

// The length of the UTF-8 sequence its first byte begins, 0 for a byte
// that begins none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::string& reason) {
  std::string out;
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    const std::size_t length = sequence_length(lead);
    if (length == 0 || length > utf8.size()) {
      reason = "the text is not UTF-8";
      return std::nullopt;
    }
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[i]);
      if ((next & 0xC0) != 0x80) {
        reason = "the text is not UTF-8";
        return std::nullopt;
      }
      code_point = code_point << 6 | (next & 0x3F);
    }
    // A character written longer than it need be, a surrogate or one
    // beyond Unicode is no UTF-8 either.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < kShortest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) ||
        code_point > 0x10FFFF) {
      reason = "the text is not UTF-8";
      return std::nullopt;
    }
    utf8.remove_prefix(length);
    const auto byte = unicode_to_cp437(code_point);
    if (!byte) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
      reason = std::string("the character ") + name + " is not in code page 437";
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string cp437_to_source_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const unsigned char byte : cp437) {
    if (byte < 0x7F) {
      out += static_cast<char>(byte);
    } else {
      append_utf8(out, cp437_to_unicode(byte));
    }
  }
  return out;
}

}  // namespace zk
