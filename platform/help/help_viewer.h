#pragma once
// The help viewer, opened by the help key wherever a key is read while help
// is defined: a window over the screen showing the category in force from
// the help file, until Esc. Inside it no hot key acts, the help key
// included, and the mouse gives cursor keys; afterwards keyboard, mouse and
// help category are as they were, with the text cursor shown.

#include "platform/help/help_facility.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/mouse_driver.h"
#include "platform/kit/window_kit.h"

namespace zk {

void run_help_viewer(WindowKit& kit, Keyboard& keyboard, MouseDriver& mouse, HelpFacility& help);

}  // namespace zk
