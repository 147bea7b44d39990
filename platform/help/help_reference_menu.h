#pragma once
// The cross-references of a help page as a menu in the viewer window: each
// at the place its text was printed, the bar on the first. The arrow keys,
// Home and End move the bar; a typed character moves it to the next
// reference beginning with that character; Enter chooses.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/help/help_facility.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/window_kit.h"

namespace zk {

struct HelpReference {
  int row = 0, col = 0;  // the line of the page, and the characters printed before it on that line
  std::string text;
};

// Enter with the reference under the bar, or the key that ended the menu
// for the viewer to handle: Esc (while the kit handles Esc), PgDn when the
// page is not the last, PgUp when it is not the first, Backspace or Alt+Left
// when there is a category to go back to.
struct ReferenceMenuEnd {
  keys::Key key = 0;
  std::size_t chosen = 0;
};

// Backspace or Alt+Left: back to where a followed cross-reference was.
bool is_back_key(keys::Key key);

ReferenceMenuEnd run_reference_menu(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours,
                                    const std::vector<HelpReference>& references, bool first_page,
                                    bool last_page, bool can_go_back);

}  // namespace zk
