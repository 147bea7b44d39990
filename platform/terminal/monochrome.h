#pragma once
// The monochrome adapter's view of a colour attribute: what the kit shows
// where the terminal has no colour (or the user asked for none).

#include "platform/terminal/screen_image.h"

namespace zk {

// Backgrounds green, cyan, brown and light grey give black on light grey;
// all others give light grey on black, keeping the intensity bit (dark grey
// becomes plain light grey) and the blink bit.
Attribute monochrome_attribute(Attribute attr);

}  // namespace zk
