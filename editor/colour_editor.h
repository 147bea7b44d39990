#pragma once
// The colour editor, the action of " Change Colors " in the settings: the
// fifteen entries of the colour table, changed by number and blink switch
// or with the mouse on the colour chart of SCRN1.OVL, and tried on a test
// menu.

namespace zk {

struct Zeltik;

// Runs the editor; the edited colours replace the colour table in memory
// when it is left. Without a complete SCRN1.OVL the program ends with exit
// code 2.
void run_colour_editor(Zeltik& z);

}  // namespace zk
