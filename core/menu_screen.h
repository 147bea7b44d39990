#pragma once
// The menu screen: the main window with the title row, the page header, the
// ten choices in two columns, the highlight and its description, and the
// bottom row with the choice prompt.

#include <string>
#include <string_view>

namespace zk {

struct Zeltik;

// Closes the active window (the main window, or a backdrop meant to be
// replaced) and draws a new main window. The highlight is not drawn.
void redraw_menu_screen(Zeltik& z);
void highlight_current_choice(Zeltik& z);
// Called before the current choice changes.
void remove_highlight(Zeltik& z);

void next_page(Zeltik& z);
void previous_page(Zeltik& z);
void first_page(Zeltik& z);
void last_page(Zeltik& z);

// A text centred in a field of width 2 x half blanks: half - n/2 blanks on
// the left, the same on the right for an even n and one less for an odd n.
std::string centred_in_field(std::string_view text, int half);

// Window row of choice k (1 to 10) and the column of its pointer.
int choice_row(int choice);
int pointer_column(int choice);

}  // namespace zk
