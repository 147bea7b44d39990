/*
 * Draws the main window from z.book and z.config and moves between pages. A page change sets page
 * and choice first, then redraws the whole window and adds the highlight, because the drawing
 * reads both from the book. The highlight's position is kept in z.screen, so that remove_highlight
 * can erase it where it was drawn.
 */
#include "core/menu_screen.h"

#include "core/fatal_error.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/program_info.h"
#include "platform/base/text_format.h"

namespace zk {
namespace {

constexpr int kDescriptionRow = 20;
constexpr int kInsideWidth = 78;
constexpr BorderStyle kDoubleLine = BorderStyle::Double;

void draw_mouse_buttons(Zeltik& z) {
  const Attribute border = z.colour(Colour::MenuBorder);
  z.kit.horizontal_line(3, 5, 10, kDoubleLine, border);
  for (int col : {4, 9, 14}) z.kit.vertical_line(1, col, 3, kDoubleLine, border);
  const Attribute label = z.colour(Colour::UnselectedChoiceText);
  z.kit.print_absolute(3, 6, label, "Next");
  z.kit.print_absolute(3, 11, label, "Prev");
}

void draw_choice_lines(Zeltik& z) {
  const Attribute text = z.colour(Colour::UnselectedChoiceText);
  const MenuPage& page = z.book.shown_page();
  for (int k = 1; k <= kChoicesPerPage; ++k) {
    const int col = k <= 5 ? 3 : 43;
    // The tenth choice is shown as 0, which keeps the number to one digit and every name four
    // columns after it.
    z.kit.print_at(choice_row(k), col, text, format("%d   %s", k % 10, page.slot(k).name.c_str()));
  }
}

void draw_description(Zeltik& z, std::string_view description) {
  if (description.empty()) {
    // An empty description is blanked in the plain text colour, so no coloured bar stays behind.
    z.kit.print_at(kDescriptionRow, 0, z.colour(Colour::UnselectedChoiceText),
                   std::string(kInsideWidth, ' '));
  } else {
    z.kit.print_at(kDescriptionRow, 0, z.colour(Colour::SelectedChoiceDescription),
                   centred_in_field(description, 39));
  }
}

void show_page(Zeltik& z, int page) {
  hide_mouse_pointer(z);
  z.book.current_page = page;
  z.book.current_choice = 1;
  redraw_menu_screen(z);
  highlight_current_choice(z);
  show_mouse_pointer(z);
}

}  // namespace

std::string centred_in_field(std::string_view text, int half) {
  const int n = static_cast<int>(text.size());
  // For 5 characters and a half of 39 this gives 37 blanks on the left and 36 on the right, 78 in
  // all. The text must not exceed twice the half: nothing cuts it, and a negative width still
  // pads.
  const int left = half - n / 2;
  const int right = n % 2 == 0 ? left : left - 1;
  return format("%*s%.*s%*s", left, "", n, text.data(), right, "");
}

// Choices 1 and 6 share row 5, and 5 and 10 share row 13: 5 + 2 * (9 % 5) = 13 for the tenth.
int choice_row(int choice) { return 5 + 2 * ((choice - 1) % 5); }

int pointer_column(int choice) { return choice <= 5 ? 1 : 41; }

void redraw_menu_screen(Zeltik& z) {
  WindowKit& kit = z.kit;
  kit.close_window();
  // help_time_hook compares the active window with this handle to see that help has closed, so
  // each new main window must be recorded here.
  z.screen.reference_window = open_window_or_die(z, 0, 0, 24, 79, kDoubleLine, z.colour(Colour::MenuBorder),
                                                 z.colour(Colour::UnselectedChoiceText));
  z.platform.help.set_category(help::kMainScreen);

  const Attribute border = z.colour(Colour::MenuBorder);
  kit.horizontal_line(1, 0, kInsideWidth, kDoubleLine, border);
  kit.horizontal_line(21, 0, kInsideWidth, kDoubleLine, border);

  const Attribute main_name = z.colour(Colour::MenuMainName);
  // The fixed parts and the 52-column title take 14 + 52 + 7 + 1 = 74 columns, so a version of
  // four characters fills the 78 inside.
  kit.print_at(0, 0, main_name,
               "  ZELTIK      " + centred_in_field(z.config.menu_title.view(), 26) + "  Vers " +
                   std::string(kZeltikVersion) + " ");

  const int clipboard = z.book.clipboard.state;
  if (clipboard != ChoiceClipboard::Empty) {
    kit.print_at(2, 0, z.colour(Colour::UnselectedChoiceText) | kBlink,
                 clipboard == ChoiceClipboard::Transferred ? "<T>" : "<C>");
  }
  if (z.platform.mouse.present()) draw_mouse_buttons(z);

  const Attribute prompt = z.colour(Colour::ChoicePrompt);
  kit.print_at(22, 34, prompt, " Choice? [ ] ");
  // Column 44 is the blank between the brackets: the prompt starts at 34 and the blank is ten
  // characters on.
  kit.print_at(22, 44, prompt | kBlink, "_");
  const Attribute hint = z.colour(Colour::HelpWindowNormalText);
  kit.print_at(22, 54, hint, " Q = Quit ");
  kit.print_at(22, 66, hint, " F1 = Help ");

  kit.print_at(2, 62, z.colour(Colour::PageSelection),
               format(" Menu %-2d OF %-2d ", z.book.current_page, z.book.page_count));
  // The field is 42 wide and covers columns 19 to 60, ending just before the page counter at 62.
  kit.print_at(2, 19, z.colour(Colour::MenuPageName), centred_in_field(z.book.shown_page().name.view(), 21));
  draw_choice_lines(z);
}

void highlight_current_choice(Zeltik& z) {
  hide_mouse_pointer(z);
  // Every move of the highlight also puts off the blanking of the screen.
  restart_blank_countdown(z);
  const int k = z.book.current_choice;
  z.screen.highlight_row = choice_row(k);
  z.screen.highlight_col = pointer_column(k);
  const Choice& choice = z.book.current();
  z.kit.print_at(z.screen.highlight_row, z.screen.highlight_col, z.colour(Colour::Pointer), "-\x10");
  // Six columns past the pointer is where draw_choice_lines put the name: 1 + 6 = 3 + 4 on the
  // left, 41 + 6 = 43 + 4 on the right.
  z.kit.print_at(z.screen.highlight_row, z.screen.highlight_col + 6, z.colour(Colour::SelectedChoiceText),
                 choice.name.view());
  draw_description(z, choice.description.view());
  show_mouse_pointer(z);
}

void remove_highlight(Zeltik& z) {
  const Attribute text = z.colour(Colour::UnselectedChoiceText);
  z.kit.print_at(z.screen.highlight_row, z.screen.highlight_col, text, "  ");
  z.kit.print_at(z.screen.highlight_row, z.screen.highlight_col + 6, text, z.book.current().name.view());
  z.kit.print_at(kDescriptionRow, 0, text, format("%*s", kInsideWidth, ""));
}

void next_page(Zeltik& z) {
  // With a single page the key does nothing, so the highlight keeps its choice; otherwise the last
  // page wraps to the first.
  if (z.book.page_count <= 1) return;
  show_page(z, z.book.current_page == z.book.page_count ? 1 : z.book.current_page + 1);
}

void previous_page(Zeltik& z) {
  if (z.book.page_count <= 1) return;
  show_page(z, z.book.current_page == 1 ? z.book.page_count : z.book.current_page - 1);
}

// Unlike next_page, this redraws even when the page is already up, and so puts the highlight back
// on choice 1.
void first_page(Zeltik& z) { show_page(z, 1); }

void last_page(Zeltik& z) { show_page(z, z.book.page_count); }

}  // namespace zk
