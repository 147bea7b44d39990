/*
 * Formats the fields of a DateTime as short date and clock texts, one printf-style call each, with
 * no state kept between calls.
 */
#include "platform/kit/kit_dates.h"

#include "platform/base/text_format.h"

namespace zk {
namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

std::string two_digit_year(int year) { return format("%02d", year % 100); }

}  // namespace

std::string date_text(const DateTime& when, int style) {
  const unsigned day = static_cast<unsigned>(when.day);
  const unsigned month = static_cast<unsigned>(when.month);
  if (style == 2) return format("%u-%u-%s", month, day, two_digit_year(when.year).c_str());
  // Any style but 2 ends here. January is 1, so (1 + 11) % 12 gives index 0; the remainder keeps
  // every month value inside the table.
  return format("%u %.3s %s", day, kMonthNames[(month + 11) % 12], two_digit_year(when.year).c_str());
}

std::string time_text(const DateTime& when, int /*style*/) {
  return format("%02u:%02u:%02u", static_cast<unsigned>(when.hour), static_cast<unsigned>(when.minute),
                static_cast<unsigned>(when.second));
}

}  // namespace zk
