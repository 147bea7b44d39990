#pragma once
// Code page 437 and Unicode: the screen holds CP437 bytes; the terminal gets
// their standard Unicode glyphs, and typed text comes back as CP437.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

// The glyph of a CP437 byte; control bytes give their CP437 pictures
// (0x10 is U+25BA).
char32_t cp437_to_unicode(std::uint8_t byte);

// The CP437 byte for a code point, if the code page has it. Control
// characters map to themselves.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// A plain-ASCII look-alike for a CP437 byte, for terminals without UTF-8.
char cp437_ascii_fallback(std::uint8_t byte);

// CP437 text as UTF-8, for output outside the screen (console lines).
std::string cp437_to_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t code_point);

}  // namespace zk
