#include "platform/os/steady_clock.h"

#include <time.h>

namespace zk::os {

long long steady_milliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace zk::os
