#pragma once
// The two quick keys of the utilities panel: the DOS commands the user set
// up in the quick-key form, with their options and, when asked for, text
// typed at a prompt.

#include <string>
#include <string_view>

namespace zk {

struct Zeltik;

enum class QuickKey { F9 = 0, F10 = 1 };

// The command line of a quick key: the command and a blank, then the
// options and a blank when there are any, then the typed text.
std::string quick_key_command_line(std::string_view command, std::string_view options,
                                   std::string_view typed);

void run_quick_key(Zeltik& z, QuickKey which);

}  // namespace zk
