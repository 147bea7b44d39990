#pragma once
// Collects what ncurses writes to the terminal during one screen update and
// sends it in a single write. ncurses flushes its buffer at every cursor
// movement, so a full screen would otherwise leave in dozens of small writes,
// and the terminal would show it line by line.
//
// The zeltik executable is linked with --wrap=write, so every write(2) of
// the program, ncurses included, passes through here.

#include <cstddef>

namespace zk::output_batch {

// From now on writes to fd are held back (up to a fixed buffer's size).
void begin(int fd);
// Sends what was held back and stops holding.
void end();
// Stops holding without sending; for the fatal-signal handler.
void abandon();

}  // namespace zk::output_batch
