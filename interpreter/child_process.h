#pragma once
// Waiting for a program this interpreter started.

#include <sys/types.h>

namespace zk::batch {

// Waits for the child to end; its status as shells report it: its exit
// code, or 128 plus the signal that ended it.
int wait_for_child(pid_t child);

}  // namespace zk::batch
