#pragma once
// Key reads of the kit that echo what was typed at the active window's
// cursor.

#include <string_view>

#include "platform/kit/kit_platform.h"

namespace zk {

// Reads a key and prints its character when it is printable.
keys::Key read_key_echoed(KitPlatform& platform);

// Waits for one of the characters of the set (either case answers; other
// keys are ignored), Enter standing for default_for_enter; Esc gives 0. The
// answer is printed upper-cased and returned upper-cased.
char read_one_of(KitPlatform& platform, std::string_view set, char default_for_enter);

}  // namespace zk
