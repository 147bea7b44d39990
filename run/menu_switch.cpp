/*
 * Reads a path such as "%WORK 2 3" as file name, page and choice, loads WORK.DAT and redraws the
 * screen from it.
 */
#include "run/menu_switch.h"

#include "core/menu_book_file.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "run/access_check.h"

namespace zk {
namespace {

// A 0 stands for 10. A letter gives a number above 10, such as 17 for A, which the range check on
// the choice turns into 1.
int digit_value(char digit) {
  const int value = digit - '0';
  return value == 0 ? 10 : value;
}

}  // namespace

void menu_switch(Zeltik& z, const std::string& path) {
  const bool guarded = path.find('^') != std::string::npos;
  if (guarded && access_check(z, AccessKind::Run) == kAccessRefused) return;
  const std::size_t start = guarded ? 2 : 1;
  // No name, or one that cannot be held with ".DAT": nothing to open.
  if (start >= path.size() || is_white_space(path[start])) {
    z.kit.bell();
    return;
  }
  std::size_t end = start + 1;
  while (end < path.size() && !is_white_space(path[end])) ++end;
  const std::string file_name = path.substr(start, end - start) + ".DAT";
  if (file_name.size() > kMenuFileNameWidth) {
    z.kit.bell();
    return;
  }

  char page_digit = '1', choice_digit = '1';
  bool have_page = false;
  for (std::size_t i = end + 1; i < path.size(); ++i) {
    if (is_white_space(path[i])) continue;
    if (!have_page) {
      page_digit = path[i];
      have_page = true;
    } else {
      // Numbers are single characters and later ones overwrite the choice: "2 13" gives page 2,
      // choice 3.
      choice_digit = path[i];
    }
  }

  read_menu_book(z, file_name);
  z.book.menu_file_name = file_name;
  const int page = digit_value(page_digit);
  const int choice = digit_value(choice_digit);
  // Checked only after loading, because page_count belongs to the new book.
  z.book.current_page = page < 1 || page > z.book.page_count ? 1 : page;
  z.book.current_choice = choice < 1 || choice > 10 ? 1 : choice;
  redraw_menu_screen(z);
}

}  // namespace zk
