#pragma once
// What the screen blanker's tick keeps between its calls and between
// blankings: where the message window stands and in which colour. The
// program owns it and hands it to the program state (Zeltik::blanker).

#include "platform/kit/window_kit.h"

namespace zk {

struct BlankerState {
  int message_row = 1;  // 1, 5, 9, 13 or 17
  int message_col = 1;
  int colour = 1;                // 1 to 7, on black
  bool moved = false;            // this full or half minute's step is done
  int last_second = 0;           // the last second the window moved for
  WindowHandle seen_window = 0;  // the reference window at the previous call
};

}  // namespace zk
