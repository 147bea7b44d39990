#pragma once
// A clock that only goes forward, for timing how long something takes: it
// does not jump when the date or time is set. Safe in a signal handler.

namespace zk::os {

// Milliseconds since some fixed moment.
long long steady_milliseconds();

}  // namespace zk::os
