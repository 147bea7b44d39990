#pragma once
// The full-screen window a utility's command writes its output on.

#include "platform/terminal/screen_image.h"

namespace zk {

struct Zeltik;

// A borderless full-screen window for a command's output, cursor top-left.
void open_command_screen(Zeltik& z, Attribute border_attr, Attribute text_attr);

}  // namespace zk
