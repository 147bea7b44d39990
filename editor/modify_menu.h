#pragma once
// The Modify menu, opened by the right mouse button on the main screen.

namespace zk {

struct Zeltik;

// Runs the Modify menu. The menu itself is not built yet; until then the
// right button's call does nothing.
void open_modify_menu(Zeltik& z);

}  // namespace zk
