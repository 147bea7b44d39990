/*
 * Decodes and checks a single UTF-8 character: the lead byte gives the length, the continuation
 * bytes add six bits each, and the finished value is tested last. code_point is written on success
 * alone.
 */
#include "platform/base/utf8.h"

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

std::size_t decode_utf8(std::string_view text, char32_t& code_point) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = sequence_length(lead);
  if (length == 0 || length > text.size()) return 0;
  // The mask drops the length bits of the lead byte: for C3 A9 it is 0x1F, leaving 3, and 3 << 6 |
  // 0x29 is U+00E9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  code_point = code;
  return length;
}

}  // namespace zk
