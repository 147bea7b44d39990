#pragma once
// The page-name dialog: a one-field window in which the user renames the
// current menu page, confirmed by the save question.

namespace zk {

struct Zeltik;

// Asks for a new name of the current page; on Y at the save question the
// name, without its surrounding blanks, is stored and the menu file
// written. The menu screen is drawn afresh afterwards.
void rename_current_page(Zeltik& z);

}  // namespace zk
