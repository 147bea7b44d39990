/*
 * Builds and reshapes strings for output. The trimming functions return views into the caller's
 * text, which must outlive them, while format, upper_case and visible_text return new strings.
 * visible_text walks its input once, using decode_utf8 to tell whole characters from stray bytes
 * and format to write bytes in hexadecimal.
 */
#include "platform/base/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/base/utf8.h"

namespace zk {

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up the list it is given, so it gets a copy and args stays fresh for the writing
  // pass. A negative length, which reports an error, gives an empty string.
  const int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length));
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  }
  va_end(args);
  return out;
}

namespace {

std::string_view trim_any(std::string_view text, const char* set) {
  while (!text.empty() && std::strchr(set, text.front()) != nullptr) text.remove_prefix(1);
  while (!text.empty() && std::strchr(set, text.back()) != nullptr) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) { return trim_any(text, " "); }

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

std::string_view trim_white_space(std::string_view text) { return trim_any(text, kWhiteSpace); }

std::string_view trim_trailing_white_space(std::string_view text) {
  while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
  return text;
}

// strchr also finds the zero that ends the set, so '\0' has to be ruled out first.
bool is_white_space(char c) { return c != '\0' && std::strchr(kWhiteSpace, c) != nullptr; }

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string visible_text(std::string_view text, bool keep_line_feeds) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    if (c == '\n' && keep_line_feeds) {
      out += '\n';
    } else if (c < 0x20) {
      out += '^';
      // Adding 0x40 gives the caret letter: ESC is 27, and 27 + 64 is 91, the character [.
      out += static_cast<char>(c + '@');
    } else if (c == 0x7F) {
      out += "^?";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (char32_t code_point = 0; const std::size_t length = decode_utf8(text, code_point)) {
      // U+0080 to U+009F are the C1 controls, which some terminals obey.
      if (code_point < 0xA0) {
        out += format("\\x%02X", static_cast<unsigned>(code_point));
      } else {
        out.append(text.substr(0, length));
      }
      text.remove_prefix(length);
      continue;
    } else {
      // Just this one byte is given up; decoding starts afresh at the next.
      out += format("\\x%02X", c);
    }
    text.remove_prefix(1);
  }
  return out;
}

}  // namespace zk
