#pragma once
// TIME [HH:MM[:SS]] and DATE [MM-DD-YY or MM-DD-YYYY], as the DOS command
// interpreter had them: a value the clock cannot hold is reported and
// asked for again; no value shows the current one and asks; an empty
// answer leaves the clock as it is.

#include <ctime>
#include <functional>
#include <optional>
#include <string_view>

#include "interpreter/console.h"

namespace zk::batch {

// The system clock, behind a seam so that tests never set the real one.
struct SystemClock {
  std::function<std::time_t()> now;
  // 0 when the clock was set, else the system's refusal as an errno value.
  std::function<int(std::time_t)> set;
};

SystemClock real_system_clock();

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct CalendarDate {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
};

// HH:MM or HH:MM:SS, one or two digits each; none when the clock cannot
// hold it.
std::optional<TimeOfDay> parse_time(std::string_view text);
// MM-DD-YY or MM-DD-YYYY ("/" or "." may stand for "-"), month and day of
// one or two digits. A two-digit year 80 to 99 is 19xx, 00 to 79 is 20xx;
// DOS knew the years 1980 to 2099. None when the calendar has no such day.
std::optional<CalendarDate> parse_date(std::string_view text);

// value is the command's parameter, empty when none was given. 0 when the
// clock was set or left as it was on purpose; 1 when the system refused.
int time_command(const SystemClock& clock, const Console& console, std::string_view value);
int date_command(const SystemClock& clock, const Console& console, std::string_view value);

}  // namespace zk::batch
