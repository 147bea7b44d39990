#pragma once
// The parameter prompt opened by a # in a command text.

#include <string>

namespace zk {

struct Zeltik;

// Asks for a parameter over the menu screen and returns the answer (the
// parameter buffer, trimmed); Esc leaves the buffer as it was and marks the
// expansion as cancelled.
std::string parameter_prompt(Zeltik& z);

}  // namespace zk
