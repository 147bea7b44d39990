#pragma once
// The kit's date and time texts.

#include <string>

#include "platform/os/clock.h"

namespace zk {

// Style 1: day without leading zero, the month's first three letters and
// the year's last two digits ("5 Jan 92"). Style 2: month-day-year ("1-5-92").
std::string date_text(const DateTime& when, int style);
// Style 1: "HH:MM:SS" on the 24-hour clock.
std::string time_text(const DateTime& when, int style);

// Seconds since midnight.
inline unsigned seconds_of_day(const DateTime& when) {
  return static_cast<unsigned>(when.hour * 3600 + when.minute * 60 + when.second);
}

}  // namespace zk
