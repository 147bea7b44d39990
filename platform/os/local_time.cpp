/*
 * Turns a POSIX time into local calendar fields; the hundredths pass through unchanged.
 */
#include "platform/os/local_time.h"

#include <algorithm>

namespace zk {

DateTime local_date_time(std::time_t time, int hundredths) {
  std::tm local{};
  ::localtime_r(&time, &local);
  DateTime out;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give January 2024.
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = std::min(local.tm_sec, 59);
  out.hundredths = hundredths;
  return out;
}

}  // namespace zk
