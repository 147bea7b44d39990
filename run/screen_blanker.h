#pragma once
// The screen blanker, started by the main-screen hook after the idle time.

namespace zk {

struct Zeltik;

// Blanks the screen until the user comes back. The blanker itself is not
// built yet: until then the hook's call only restarts the countdown, so the
// deadline logic around it is live.
void blank_screen(Zeltik& z);

}  // namespace zk
