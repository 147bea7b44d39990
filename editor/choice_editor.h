#pragma once
// The choice editor: the name, description and path of the current choice
// edited in a form at the bottom of the screen, and written to the menu
// file once the user says so.

namespace zk {

struct Zeltik;

// Edits the current choice of the current page. The caller has already
// checked the edit password; the main screen is back at the end.
void edit_current_choice(Zeltik& z);

}  // namespace zk
