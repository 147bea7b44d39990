#pragma once
// The prompt that keeps a command's output in view until the user is done.

namespace zk {

struct Zeltik;

// " Press any key to continue... " on the command screen's last row; a key
// or a click ends it (left as Enter, right as Esc) and closes the window.
void continue_prompt(Zeltik& z);

}  // namespace zk
