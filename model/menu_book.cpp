/*
 * Puts choices, pages and a new book into their blank state, and keeps choice names at full width.
 */
#include "model/menu_book.h"

#include <string>

namespace zk {

void Choice::clear() {
  set_name("");
  description.assign("");
  path.assign("");
}

void Choice::set_name(std::string_view text) {
  // A longer text is cut first, so resize only ever adds blanks.
  std::string padded(text.substr(0, kChoiceNameWidth));
  padded.resize(kChoiceNameWidth, ' ');
  name.assign(padded);
}

void MenuPage::clear() {
  name.assign("");
  for (Choice& choice : slots) choice.clear();
}

MenuBook::MenuBook() {
  for (MenuPage& p : pages) p.clear();
  clipboard.held.clear();
}

}  // namespace zk
