#pragma once
// The password form of the settings: the run, edit and quit passwords with
// their switches, and the switch that asks the run password for the quick
// keys. Passwords are never shown: every character stands as a blank.

namespace zk {

struct Zeltik;

void edit_passwords(Zeltik& z);

}  // namespace zk
