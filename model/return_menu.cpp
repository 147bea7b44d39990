/*
 * Turns the book into a single page whose slot 9 path records where the user was. That position is
 * read from the book, which keeps its current page and choice.
 */
#include "model/return_menu.h"

#include "platform/base/text_format.h"

namespace zk {
namespace {

std::string without_dat(std::string name) {
  for (std::size_t at = name.find(".DAT"); at != std::string::npos; at = name.find(".DAT", at)) {
    name.erase(at, 4);
  }
  return name;
}

// Ten becomes 0, so the number stays one character.
int as_digit(int number) { return number == 10 ? 0 : number; }

}  // namespace

void fill_return_menu(MenuBook& book) {
  // For page 3, choice 10 of MENU2.DAT this gives "%MENU2 3 0".
  const std::string back = format("%%%s %d %d", without_dat(book.menu_file_name.str()).c_str(),
                                  as_digit(book.current_page), as_digit(book.current_choice));
  book.page_count = 1;
  MenuPage& page = book.page(1);
  page.clear();
  Choice& last_menu = page.slot(9);
  last_menu.set_name("Return to Last Menu");
  last_menu.description = "Returns to Calling Menu Pages";
  last_menu.path = back;
  Choice& main_menu = page.slot(10);
  main_menu.set_name("Return to Main Menu");
  main_menu.description = "Returns to the Original Menu Pages";
  main_menu.path = "%ZELTIK";
}

}  // namespace zk
