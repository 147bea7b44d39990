/*
 * Parses typed times and dates and sets the clock through a SystemClock. Both commands take the
 * local time once, pack their texts and a conversion from answer to moment into a ClockDialogue,
 * and leave the asking to run_dialogue. The conversion goes from numbers_of through a parser's
 * range checks to moment_of, and an empty result at any stage makes the answer invalid. The
 * parsers do no trimming; run_dialogue trims each answer before it hands it on.
 */
#include "interpreter/clock_commands.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/text_format.h"

namespace zk::batch {
namespace {

// The numbers of a text split at any of the separators, each of the number
// of digits one of the widths allows; none when the text is not of that form.
std::optional<std::vector<int>> numbers_of(std::string_view text, std::string_view separators,
                                           const std::vector<std::vector<std::size_t>>& widths) {
  // Each entry of widths stands for one number, and the text may end early after any of them, so
  // callers check how many came back. With the time widths, "9:05" gives 9 and 5 and leaves the
  // third entry unused.
  std::vector<int> numbers;
  for (const std::vector<std::size_t>& allowed : widths) {
    if (!numbers.empty()) {
      if (text.empty() || separators.find(text.front()) == std::string_view::npos) return std::nullopt;
      text.remove_prefix(1);
    }
    std::size_t digits = 0;
    int number = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      number = number * 10 + (text[digits] - '0');
      ++digits;
    }
    // No digits at all counts as width 0, which the callers' widths leave out, so "12:" and an
    // empty text are refused here.
    if (std::find(allowed.begin(), allowed.end(), digits) == allowed.end()) return std::nullopt;
    numbers.push_back(number);
    text.remove_prefix(digits);
    if (text.empty()) break;
  }
  // Text left over after the last width, such as a fourth number, refuses the whole answer.
  if (!text.empty()) return std::nullopt;
  return numbers;
}

int days_in_month(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::tm local_now(const SystemClock& clock) {
  const std::time_t now = clock.now();
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

// The moment of the local broken-down time; none when there is none.
std::optional<std::time_t> moment_of(std::tm local) {
  // The copied time carries the daylight saving flag of today; -1 makes mktime work it out for the
  // new moment, or a July date set in January could land an hour off.
  local.tm_isdst = -1;
  const std::time_t moment = std::mktime(&local);
  if (moment == static_cast<std::time_t>(-1)) return std::nullopt;
  return moment;
}

// What TIME and DATE differ in.
struct ClockDialogue {
  const char* what;     // "time" or "date"
  const char* invalid;  // the message for a value the clock cannot hold
  const char* prompt;
  std::string current;  // "Current ... is ..."
  // The moment the clock is set to for an answer; none when it is invalid.
  std::function<std::optional<std::time_t>(std::string_view)> moment;
};

// A value from the command line is tried before anything is asked, and an invalid one falls
// through to the prompt. The loop then goes on until an answer is valid, empty or missing.
int run_dialogue(const SystemClock& clock, const Console& console, std::string_view value,
                 const ClockDialogue& dialogue) {
  std::optional<std::string> answer;
  if (value.empty()) {
    console.write(dialogue.current + "\n");
  } else {
    answer = std::string(value);
  }
  for (;;) {
    if (answer) {
      if (const std::optional<std::time_t> moment = dialogue.moment(trim_white_space(*answer))) {
        // A refusal by the system ends the command, since the value itself was valid; only invalid
        // values are asked for again.
        const int refusal = clock.set(*moment);
        if (refusal == 0) return 0;
        console.write_error(
            format("The system refused to set the %s: %s.\n", dialogue.what, std::strerror(refusal)));
        return 1;
      }
      console.write(std::string(dialogue.invalid) + "\n");
    }
    console.write(dialogue.prompt);
    answer = console.read_line();
    if (!answer) console.write("\n");  // the prompt's line ends with the input
    if (!answer || trim_white_space(*answer).empty()) return 0;
  }
}

}  // namespace

SystemClock real_system_clock() {
  return {
      .now = [] { return std::time(nullptr); },
      .set =
          [](std::time_t moment) {
            const timespec when{.tv_sec = moment, .tv_nsec = 0};
            // clock_settime returns -1 on failure and leaves the reason in errno, while
            // run_dialogue needs the reason itself for its message.
            return ::clock_settime(CLOCK_REALTIME, &when) == 0 ? 0 : errno;
          },
  };
}

std::optional<TimeOfDay> parse_time(std::string_view text) {
  const std::optional<std::vector<int>> numbers = numbers_of(text, ":", {{1, 2}, {1, 2}, {1, 2}});
  // One number alone, such as "12", is refused; missing seconds become 0.
  if (!numbers || numbers->size() < 2) return std::nullopt;
  const TimeOfDay time{
      .hour = (*numbers)[0], .minute = (*numbers)[1], .second = numbers->size() == 3 ? (*numbers)[2] : 0};
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

std::optional<CalendarDate> parse_date(std::string_view text) {
  const std::optional<std::vector<int>> numbers = numbers_of(text, "-/.", {{1, 2}, {1, 2}, {2, 4}});
  if (!numbers || numbers->size() != 3) return std::nullopt;
  int year = (*numbers)[2];
  if (year < 100) year += year >= 80 ? 1900 : 2000;
  const CalendarDate date{.year = year, .month = (*numbers)[0], .day = (*numbers)[1]};
  // The order of the tests matters: days_in_month indexes its table with the month, so the month
  // must be known to be 1 to 12 before the call.
  if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > days_in_month(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

int time_command(const SystemClock& clock, const Console& console, std::string_view value) {
  const std::tm now = local_now(clock);
  return run_dialogue(
      clock, console, value,
      {.what = "time",
       .invalid = "Invalid time",
       .prompt = "Enter new time: ",
       .current = format("Current time is %02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec),
       .moment = [now](std::string_view answer) -> std::optional<std::time_t> {
         const std::optional<TimeOfDay> time = parse_time(answer);
         if (!time) return std::nullopt;
         // Starting from the current time keeps today's date, so only the time of day changes.
         std::tm local = now;
         local.tm_hour = time->hour;
         local.tm_min = time->minute;
         local.tm_sec = time->second;
         return moment_of(local);
       }});
}

int date_command(const SystemClock& clock, const Console& console, std::string_view value) {
  constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const std::tm now = local_now(clock);
  return run_dialogue(clock, console, value,
                      {.what = "date",
                       .invalid = "Invalid date",
                       .prompt = "Enter new date (mm-dd-yy): ",
                       .current = format("Current date is %s %02d-%02d-%04d", kDayNames[now.tm_wday],
                                         now.tm_mon + 1, now.tm_mday, now.tm_year + 1900),
                       .moment = [now](std::string_view answer) -> std::optional<std::time_t> {
                         const std::optional<CalendarDate> date = parse_date(answer);
                         if (!date) return std::nullopt;
                         std::tm local = now;
                         // A tm counts years from 1900 and months from 0, so 03-15-2024 is stored
                         // as year 124 and month 2.
                         local.tm_year = date->year - 1900;
                         local.tm_mon = date->month - 1;
                         local.tm_mday = date->day;
                         return moment_of(local);
                       }});
}

}  // namespace zk::batch
