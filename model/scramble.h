#pragma once
// The password scramble: each byte of a text is XORed with the next key
// character unless it equals it, so no scrambled byte is ever zero and the
// same routine unscrambles.

#include <cstddef>
#include <string_view>

namespace zk {

// Scrambles (or unscrambles) a zero-terminated text of at most size bytes
// in place.
void scramble(char* text, std::size_t size, std::string_view key);

// The key of this build.
std::string_view scramble_key();

}  // namespace zk
