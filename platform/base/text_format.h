#pragma once
// printf-style formatting into a std::string, for the program's screen
// texts, which are specified as C format strings.

#include <string>
#include <string_view>

namespace zk {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The text without the blanks at its ends (only the blank character).
std::string_view trim_blanks(std::string_view text);
// The text without the white space at its ends: blank, tab, line feed,
// vertical tab, form feed and carriage return.
std::string_view trim_white_space(std::string_view text);
// The text without the white space at its end only.
std::string_view trim_trailing_white_space(std::string_view text);
bool is_white_space(char c);

// The text with its ASCII letters upper-cased.
std::string upper_case(std::string_view text);

// The text with its control characters made visible, for text from files
// or file names written to a terminal outside the screen image, where an
// escape sequence would otherwise act (set the title, write the clipboard):
// C0 controls and DEL in caret form ("^[" for ESC, "^?" for DEL), C1
// controls in UTF-8 and bytes that are not UTF-8 as "\x9b". Other UTF-8
// characters pass unchanged.
std::string visible_text(std::string_view text);

}  // namespace zk
