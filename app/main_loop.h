#pragma once
// The main loop: wait for one key on the main screen, dispatch it, for ever.

namespace zk {

struct Zeltik;

[[noreturn]] void run_main_loop(Zeltik& z);
// Waits for one key on the main screen and returns its character, which it
// also keeps as the last key.
int wait_for_main_key(Zeltik& z);
// Carries out a key's character: a digit or Enter runs a choice, a letter
// its command.
void dispatch_key(Zeltik& z, int key);

}  // namespace zk
