#pragma once
// The blanker tick, the idle hook while the screen is blank: it lets the
// message window wander over the black screen and ends the blanking when
// the mouse is moved far enough.

namespace zk {

struct Zeltik;

// Once a second the message window glides a column, right in the first
// half of every minute and left in the second; at every full and half
// minute it steps four rows down and takes the next colour. A movement of
// the mouse beyond the threshold stands for a key.
void blanker_tick(Zeltik& z);
void install_blanker_tick(Zeltik& z);

}  // namespace zk
