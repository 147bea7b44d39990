#pragma once
// The settings menu, opened by M on the main screen and by "Modify Program
// Defaults" in the Modify menu.

namespace zk {

struct Zeltik;

// Runs the settings menu. The menu itself comes with the settings; until
// then the callers' call does nothing.
void open_settings_menu(Zeltik& z);

}  // namespace zk
