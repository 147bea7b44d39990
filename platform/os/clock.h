#pragma once
// Date and time of day, and waiting, behind a seam so tests run on a
// virtual clock they advance themselves.

#include <cstdint>

namespace zk {

struct DateTime {
  int year = 1992;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  // Lets time pass (a real sleep, or the virtual clock moving on).
  virtual void sleep_ms(int ms) = 0;
};

// BIOS timer ticks run at 18.2 per second.
constexpr int ticks_to_ms(int ticks) { return ticks * 10000 / 182; }

}  // namespace zk
