#pragma once
// The choose-page dialog: every page of the menu book by number and name,
// and a jump to the one the user picks.

namespace zk {

struct Zeltik;

// Lists the pages; a page chosen by its digit, the arrow keys and Enter or
// the mouse becomes the current page with choice 1 current, and the menu
// screen is drawn for it. Esc or the right button leaves everything as it
// was.
void choose_page(Zeltik& z);

}  // namespace zk
