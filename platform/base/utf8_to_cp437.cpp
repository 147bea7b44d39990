/*
 * Converts text between UTF-8 and code page 437, one character to one byte. The way in stops at
 * the first character it cannot convert and gives no partial result; the way back cannot fail.
 */
#include "platform/base/utf8_to_cp437.h"

#include <cstdio>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"

namespace zk {

std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::string& reason) {
  std::string out;
  while (!utf8.empty()) {
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(utf8, code_point);
    if (length == 0) {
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
    // Control bytes must bypass cp437_to_unicode, which would turn them into their pictures; a tab
    // would then no longer come back as a tab.
    if (byte < 0x7F) {
      out += static_cast<char>(byte);
    } else {
      append_utf8(out, cp437_to_unicode(byte));
    }
  }
  return out;
}

}  // namespace zk
