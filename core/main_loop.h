#pragma once
// The main loop: wait for one key on the main screen, dispatch it, for ever.

namespace zk {

struct Zeltik;

[[noreturn]] void run_main_loop(Zeltik& z);
// Waits for one key on the main screen and keeps its character as the
// last key.
void wait_for_main_key(Zeltik& z);
// Carries out the last key.
void dispatch_key(Zeltik& z);

}  // namespace zk
