#pragma once
// Reading UTF-8 one character at a time.

#include <cstddef>
#include <string_view>

namespace zk {

// The length of the UTF-8 character at the start of the text, its code point
// in code_point; 0 when the bytes there are no UTF-8 character: cut off,
// written longer than need be, a surrogate or beyond Unicode.
std::size_t decode_utf8(std::string_view text, char32_t& code_point);

}  // namespace zk
