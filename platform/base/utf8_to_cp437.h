#pragma once
// Readable sources are UTF-8; the files made from them hold code page 437.

#include <optional>
#include <string>
#include <string_view>

namespace zk {

// The text as CP437 bytes, or nothing when it is not UTF-8 or holds a
// character the code page lacks; reason then says which.
std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::string& reason);

// The exact inverse, for writing sources back: bytes below 0x7F stand as
// they are (control bytes too), the others as their CP437 glyphs.
std::string cp437_to_source_utf8(std::string_view cp437);

}  // namespace zk
