#pragma once
// The screen blanker, started by the main-screen hook after the idle time.

namespace zk {

struct Zeltik;

// Blanks the screen until the user comes back. The blanker itself is not
// built yet: until then the hook's call only restarts the countdown, so the
// deadline logic around it is live.
void blank_screen(Zeltik& z);

// Makes the blanker's tick the idle hook again (after help closed over the
// blanked screen); nothing to install until the blanker is built.
void install_blanker_tick(Zeltik& z);

}  // namespace zk
