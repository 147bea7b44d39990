#pragma once
// printf-style formatting into a std::string, for the program's screen
// texts, which are specified as C format strings.

#include <string>

namespace zk {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zk
