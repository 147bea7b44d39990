#include "utilities/time_date_dialog.h"

#include <cstddef>
#include <initializer_list>
#include <optional>

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "platform/kit/kit_dates.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

struct ClockTexts {
  const char* command;
  const char* title;
  const char* layout;  // on the bottom border
  const char* prompt;
  const char* mask;
  char separator;
  int help_category;
};

constexpr ClockTexts kTimeTexts{
    "TIME ", "[ Time ]", "HH:MM:SS", "Enter Time", "<012>#':'<012345>#':'<012345>#", ':', help::kSetTime};
// The year's tens take any digit, so the years from 2000 on can be set and
// the field's starting text fits its mask whatever the year.
constexpr ClockTexts kDateTexts{"DATE ", "[ Date ]",    "MM-DD-YY", "Enter Date", "<01>#'-'<0123>#'-'##",
                                '-',     help::kSetDate};

const ClockTexts& texts_of(ClockDialog which) { return which == ClockDialog::Time ? kTimeTexts : kDateTexts; }

// Pads one digit to two, so 5 becomes 05; an empty text becomes a single 0.
std::string two_digits(std::string_view number) {
  return number.size() < 2 ? "0" + std::string(number) : std::string(number);
}

// The date in style 2 (1-5-90) as six digits (010590).
std::string date_digits(const DateTime& now) {
  const std::string text = date_text(now, 2);
  // For 1-5-90 the dashes are at 1 and 3: the month is one character from 0, the day one character
  // from 2, and the year is the rest, taken unpadded. The positions are used unchecked, so this
  // relies on style 2 giving both dashes.
  const std::size_t first = text.find('-');
  const std::size_t second = text.find('-', first + 1);
  return two_digits(std::string_view(text).substr(0, first)) +
         two_digits(std::string_view(text).substr(first + 1, second - first - 1)) + text.substr(second + 1);
}

// Asks for the new value; the command line, or nothing after Esc or when
// the field was accepted as it started: the clock has gone on since, and
// that value would set it back.
std::optional<std::string> ask_value(Zeltik& z, ClockDialog which) {
  const ClockTexts& texts = texts_of(which);
  DialogScope window(z, {.top = 14,
                         .left = 27,
                         .bottom = 19,
                         .right = 51,
                         .border = BorderStyle::Double,
                         .title = texts.title});
  const Attribute border = z.colour(Colour::InputWindowBorder);
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  const std::string shown = clock_field_text(which, z.platform.clock.now());
  std::string value = shown;
  z.kit.border_text(BorderEdge::Bottom, 8, texts.layout, border);
  z.kit.print_centred(1, normal, texts.prompt);
  if (run_field_or_die(
          z,
          {.row = 2, .col = 7, .buffer = &value, .mask = texts.mask, .help_category = texts.help_category}) !=
          EntryForm::kAccepted ||
      value == shown)
    return std::nullopt;
  return clock_command_line(which, value);
}

}  // namespace

std::string clock_field_text(ClockDialog which, const DateTime& now) {
  if (which == ClockDialog::Date) return date_digits(now);
  std::string digits = time_text(now, 1);
  std::erase(digits, ':');
  return digits;
}

std::string clock_command_line(ClockDialog which, std::string_view field_text) {
  const ClockTexts& texts = texts_of(which);
  std::string value(trim_blanks(field_text));
  // The order matters, since 5 counts the separator already inserted at 2: 134500 becomes 13:4500,
  // then 13:45:00. The size test keeps insert within the text, so a blank field stays empty.
  for (const std::size_t at : {std::size_t{2}, std::size_t{5}}) {
    if (value.size() >= at) value.insert(at, 1, texts.separator);
  }
  return texts.command + value;
}

void time_date_dialog(Zeltik& z, ClockDialog which) {
  ask_then_run(z, utility_scope(texts_of(which).help_category), [&z, which] { return ask_value(z, which); },
               {CommandScreenColours::InputWindow, AfterCommand::CloseAtOnce});
}

}  // namespace zk
