/*
 * Applies a repeating key to a text in place and supplies the build's key.
 */
#include "model/scramble.h"

#include "model/build_settings.h"

namespace zk {

void scramble(char* text, std::size_t size, std::string_view key) {
  // Without a key byte, key[k] and the modulo below would be undefined.
  if (key.empty()) return;
  std::size_t k = 0;
  for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
    if (text[i] != key[k]) text[i] = static_cast<char>(text[i] ^ key[k]);
    k = (k + 1) % key.size();
  }
}

std::string_view scramble_key() { return ZELTIK_SCRAMBLE_KEY_TEXT; }

}  // namespace zk
