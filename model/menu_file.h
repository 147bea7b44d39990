#pragma once
// The menu file: a text file of 1 + 31 x page count lines, the page count
// and then, for each page, its name and the name, description and path of
// its ten slots.

#include <optional>
#include <string>
#include <string_view>

#include "model/menu_book.h"

namespace zk {

// What is wrong with a menu file that cannot be read as one.
struct MenuFileFault {
  int line = 0;  // 1-based
  std::string what;
};

// Fills the page count and the pages from menu-file text (line ends already
// plain LF). A file that ends early leaves the rest empty. The current page,
// choice and menu file name are not touched.
std::optional<MenuFileFault> parse_menu_text(std::string_view text, MenuBook& book);

// The menu-file text of the book, with plain LF line ends.
std::string format_menu_text(const MenuBook& book);

}  // namespace zk
