#pragma once
// The utilities panel, shown while a Shift key is held on the main screen,
// or opened by the letter U: ten commands on Shift+F1 to Shift+F10.

namespace zk {

struct Zeltik;

// Shows the panel and carries out the shifted function keys until both
// Shift keys are up. Called by the main-screen hook when it sees one down.
void open_utilities_panel(Zeltik& z);

// The panel for terminals where a Shift key alone cannot be seen, opened by
// the letter U: it stays up until F1 to F10, plain or with Shift, has
// carried out that key, or Esc (or a right click) closes it.
void open_utilities_panel_by_letter(Zeltik& z);

}  // namespace zk
