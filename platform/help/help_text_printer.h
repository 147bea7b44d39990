#pragma once
// Help text written into the active window at its cursor, with the help
// file's control characters and ESC commands acting on the window.

#include <string_view>

#include "platform/kit/window_kit.h"

namespace zk {

// Bell, backspace, tab, line feed and carriage return move the cursor;
// ESC commands change the text attribute, move the cursor, repeat a
// character or clear part of the window. Text wraps at the right edge and
// scrolls the window at the bottom. A command cut off by the end of the
// text, or by the line feed that ends it, does nothing, and an ESC before
// a letter that is no command is dropped with the letter.
void print_help_text(WindowKit& kit, std::string_view text);

}  // namespace zk
