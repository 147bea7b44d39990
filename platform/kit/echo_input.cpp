#include "platform/kit/echo_input.h"

#include <cctype>
#include <string>

namespace zk {

keys::Key read_key_echoed(KitPlatform& platform) {
  const keys::Key key = platform.keyboard.read_key();
  const unsigned char ch = keys::char_of(key);
  if (ch >= 0x20 && ch != 0x7F) platform.kit.print(std::string(1, static_cast<char>(ch)));
  return key;
}

char read_one_of(KitPlatform& platform, std::string_view set, char default_for_enter) {
  for (;;) {
    const keys::Key key = platform.keyboard.read_key();
    if (key == keys::kEsc) return 0;
    const int typed = key == keys::kEnter ? default_for_enter : keys::char_of(key);
    const char answer = static_cast<char>(std::toupper(typed));
    if (answer == 0) continue;
    for (char allowed : set) {
      if (std::toupper(static_cast<unsigned char>(allowed)) == answer) {
        platform.kit.print(std::string(1, answer));
        return answer;
      }
    }
  }
}

}  // namespace zk
