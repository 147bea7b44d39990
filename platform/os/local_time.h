#pragma once
// The local clock's date and time of a POSIX time, as the program keeps it.

#include <ctime>

#include "platform/os/clock.h"

namespace zk {

// A leap second reads as :59.
DateTime local_date_time(std::time_t time, int hundredths = 0);

}  // namespace zk
