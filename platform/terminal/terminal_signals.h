#pragma once
// The real terminal's process-wide signal handling. There is one terminal
// per process, and handlers reach only file-scope data: they set flags the
// terminal polls, wake its wait for input, and at a fatal signal give the
// terminal back before the process ends as it would have without us.

#include <cstddef>
#include <string_view>

namespace zk::terminal_signals {

// Saves the terminal's modes, clears the end and resize requests and
// handles the signals of a terminal in use (resize, end, interrupt, stop,
// continue, and the fatal ones) until uninstall. Each handled signal writes
// a byte to wake_fd, so that a wait for input returns to look at the flags.
void install(int wake_fd);
// Puts back the actions install found; nothing is woken any longer.
void uninstall();

// Whether a terminal is in use in this process.
bool terminal_taken();
// From now on a fatal signal writes exit_bytes (as much as a fixed buffer
// holds: a handler may not allocate) and puts back the modes install saved.
void take_terminal(std::string_view exit_bytes);
// Nothing of ours is written at a fatal signal any longer.
void give_back_terminal();
// Whether the kitty keyboard flags are pushed, for a fatal signal to pop.
void set_kitty_pushed(bool pushed);

// The requests the handlers leave; take_ reads one and clears it.
bool take_resize();
void request_resize();
bool take_stop();
void forget_stop();
bool take_continue();
void forget_continue();
bool take_interrupt();
bool end_requested();
void request_end();

// Stops the process as SIGTSTP does by default, returning when it is
// continued, or at once where the system discards the stop (an orphaned
// process group).
void stop_process();

// Writes all the bytes, again after interruptions; safe in a handler.
void write_all(int fd, const char* data, std::size_t length);

}  // namespace zk::terminal_signals
