/*
 * Measures the formatted text first, then writes it into a string of exactly that length.
 */
#include "platform/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace zk {

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // vsnprintf uses up its va_list, so measuring works on a copy.
  va_list copy;
  va_copy(copy, args);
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

}  // namespace zk
