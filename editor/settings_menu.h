#pragma once
// The settings menu, opened by M on the main screen and by "Modify Program
// Defaults" in the Modify menu: a bar of the settings forms and the colour
// editor, left only through Quit with "Save Changes" or "Cancel". The forms
// change the settings in memory; "Save Changes" writes ZK-RUN.CFG, "Cancel"
// reads it again.

namespace zk {

struct Zeltik;

void open_settings_menu(Zeltik& z);

}  // namespace zk
