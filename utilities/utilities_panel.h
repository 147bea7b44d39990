#pragma once
// The utilities panel, shown while a Shift key is held on the main screen.

namespace zk {

struct Zeltik;

// Runs the panel while Shift is held. The panel itself is not built yet;
// until then the hook's call does nothing.
void open_utilities_panel(Zeltik& z);

}  // namespace zk
