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

// The text as it may be printed to a terminal outside the screen image, for
// text from files and names: a control character is shown, not sent, so no
// escape sequence reaches the terminal. The C0 controls and DEL are shown in
// caret form (ESC as ^[, DEL as ^?), the C1 controls written in UTF-8 and
// every byte that is no part of a UTF-8 character as \xNN; the rest of the
// UTF-8 text as it is. Line feeds are kept as they are when keep_line_feeds
// says so.
std::string visible_text(std::string_view text, bool keep_line_feeds = false);

}  // namespace zk
