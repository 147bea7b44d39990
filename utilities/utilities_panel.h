#pragma once
// The utilities panel, shown while a Shift key is held on the main screen:
// ten commands on Shift+F1 to Shift+F10.

namespace zk {

struct Zeltik;

// Shows the panel and carries out the shifted function keys until both
// Shift keys are up. Called by the main-screen hook when it sees one down.
void open_utilities_panel(Zeltik& z);

}  // namespace zk
