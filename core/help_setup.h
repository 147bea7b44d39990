#pragma once
// The help facility as the program defines it: the help file, F1, the
// window in the colour table's help colours, and the pop-up preparation as
// the help window's open action. Start-up defines it, and the settings
// define it again so that changed colours reach the help window at once.

namespace zk {

struct Zeltik;

// Defines the help facility with the colours in force; the help stack
// stays as it is.
void define_help(Zeltik& z);

}  // namespace zk
