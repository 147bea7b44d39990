#pragma once
// The time and date dialogs of the utilities panel (Shift+F7, Shift+F8):
// the current value in a masked field, overtyped digit by digit, then DOS
// TIME or DATE with the new value; a value accepted as it started runs
// nothing.

#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace zk {

struct Zeltik;

enum class ClockDialog { Time = 1, Date = 2 };

// The field's starting text: the six digits HHMMSS or MMDDYY of the moment,
// without the separators.
std::string clock_field_text(ClockDialog which, const DateTime& now);

// "TIME " or "DATE " and the field's text with its separators put back
// (TIME 13:45:00, DATE 12-24-91). A field the user blanked gives the
// command word alone, so that TIME or DATE asks for the value itself.
std::string clock_command_line(ClockDialog which, std::string_view field_text);

void time_date_dialog(Zeltik& z, ClockDialog which);

}  // namespace zk
