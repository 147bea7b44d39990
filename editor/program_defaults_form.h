#pragma once
// The program-defaults form of the settings: the switches, the blank delay,
// the start name, the menu title and the two paths.

namespace zk {

struct Zeltik;

// Edits the settings in memory; "Save Changes" or "Cancel" decides later.
void edit_program_defaults(Zeltik& z);

}  // namespace zk
