#pragma once
// Runs a translated batch: its script in a shell of its own, then its
// hand-over. The script reaches the shell through a file descriptor, never
// through its arguments, so answers typed at prompts stay out of other
// users' sight.
//
// Ctrl-C ends the running command and the rest of the script, as Ctrl-Break
// ended a DOS batch; a hand-over to the start batch still runs, so the menu
// comes back. A second Ctrl-C within a second leaves to the shell instead.

#include "interpreter/batch_translator.h"

namespace zk::batch {

// What running a translation came to: the exit status, or that the batch it
// hands over to is to run next, in this same process.
struct Ran {
  int status = 0;
  bool batch_follows = false;
};

// Runs the script, then the hand-over. A hand-over to the start batch takes
// this process's place and does not return (unless it cannot be started,
// which gives 127).
Ran run_translation(const Translation& translation);

}  // namespace zk::batch
