#pragma once
// The screen blanker, started by the main-screen hook after the idle time.

namespace zk {

struct Zeltik;

// Blanks the whole screen, then runs the external screen saver, or shows
// the wandering message until a key, or stays black until a key; a mouse
// movement counts as a key. The key is consumed, and the main screen comes
// back as it was, with its hooks, hot keys, pointer and help.
void blank_screen(Zeltik& z);

}  // namespace zk
