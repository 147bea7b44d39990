#pragma once
// The return menu: the content of a menu file created because the file to
// be loaded did not exist. Its choices 9 and 10 lead back to the menu that
// was showing and to the main menu.

#include "model/menu_book.h"

namespace zk {

// Makes the book a one-page return menu for the menu file, page and choice
// it holds now.
void fill_return_menu(MenuBook& book);

}  // namespace zk
