#pragma once
// The colour editor's test menu: a small sample of the menu screen and its
// windows, every element in the colour being edited for it.

#include "editor/colour_entry.h"

namespace zk {

struct Zeltik;

// Shows the sample until a key or a mouse button is pressed; that key is
// used up here.
void show_colour_test_menu(Zeltik& z, const WorkingColours& colours);

}  // namespace zk
