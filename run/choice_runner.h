#pragma once
// The choice runner: carries out the current choice, as a menu switch (%),
// a shell run (@) or an exit run.

namespace zk {

struct Zeltik;

// Runs the current choice; a digit key first makes its choice current (0 is
// choice 10), Enter runs the highlighted one. An exit run ends the program.
void run_current_choice(Zeltik& z, int key);

}  // namespace zk
