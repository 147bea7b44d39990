#pragma once
// What running choices keeps for the whole run. The program owns it and
// hands it to the program state (Zeltik::run).

#include <string>

#include "model/fixed_text.h"

namespace zk {

struct RunState {
  FixedText<76> parameter_buffer{" "};  // the last answer at a parameter prompt
  char last_expanded = '\0';            // the last character an expansion read
  bool parameter_cancelled = false;     // a prompt of this expansion was left with Esc
  std::string saved_directory;          // the directory keeper's remembered directory
  bool quit_question_open = false;      // the quit question is on the screen
  FixedText<20> typed_password;         // blanked each time the password prompt opens
};

}  // namespace zk
