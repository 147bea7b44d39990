#pragma once
// The main-screen hook: the idle hook of the main screen's key wait. It
// keeps the clock running, starts the blanker after the idle time, opens the
// utilities panel while Shift is held and handles the mouse (a click
// highlights a choice, a second click runs it, Next and Prev turn pages, the
// right button opens the Modify menu).

namespace zk {

struct Zeltik;

void main_screen_hook(Zeltik& z);

}  // namespace zk
