#pragma once
// The shadow of the dialogs and pop-ups.

namespace zk {

struct Zeltik;

// Shades the two columns right of the active window and the row below it.
void add_window_shadow(Zeltik& z);

}  // namespace zk
