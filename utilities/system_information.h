#pragma once
// The system information screen: a short inventory of the machine's
// equipment over the whole screen, opened by the letter S on the main
// screen.

namespace zk {

struct Zeltik;

// Draws the inventory, each probe made just before its line is written,
// and waits for one key or click, which only closes the screen. The main
// screen beneath comes back as it was.
void show_system_information(Zeltik& z);

}  // namespace zk
