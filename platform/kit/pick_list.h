#pragma once
// The kit's pick list: a borderless window of strings, one per row, with a
// selection bar moved by the cursor keys, Home, End, PgUp, PgDn, a typed
// first character or the mouse.

#include <string>
#include <vector>

#include "platform/kit/kit_platform.h"

namespace zk {

struct PickList {
  int top = 0, left = 0, bottom = 0, right = 0;  // the window's corners
  std::vector<std::string> items;
  Attribute item_attr = 7;
  Attribute bar_attr = 0x70;
  int start_index = 0;
};

// What running a list gives when nothing was chosen.
constexpr int kPickListEnded = -1;

// Runs the list: the index chosen with Enter (or a click), or kPickListEnded
// when it was left with Esc (kit error 1) or could not run (the kit's error).
[[nodiscard]] int run_pick_list(KitPlatform& platform, const PickList& list);

}  // namespace zk
