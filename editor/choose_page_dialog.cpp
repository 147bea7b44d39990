#include "editor/choose_page_dialog.h"

#include <string>

#include "core/dialog_scope.h"
#include "core/fatal_error.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/kit/pulldown_menu.h"

namespace zk {
namespace {

// The window grows upwards with the pages; its bottom stays on row 16.
constexpr int kLeft = 14, kBottom = 16, kRight = 65;
constexpr int kInsideWidth = kRight - kLeft - 1;
constexpr int kColumnRuleCol = 4;
constexpr int kNumberCol = 2;
// The list of names covers the rows of the page numbers, right of them.
constexpr int kListLeft = 19, kListBottom = 15, kListRight = 64;
constexpr int kEntryCol = 2, kBarWidth = 42, kTextOffset = 1;
// The columns of the names, to which the mouse pointer is held.
constexpr int kPointerFirstCol = 21, kPointerLastCol = 60;

// Inside the window: the heading, the rule and a row for each page.
int window_top(int pages) { return kBottom - pages - 3; }
int first_list_row(int pages) { return kListBottom + 1 - pages; }

// Page 10 is shown and keyed as 0.
char page_digit(int page) { return static_cast<char>('0' + page % 10); }

void draw_frame_texts(Zeltik& z) {
  const Attribute border = z.colour(Colour::InputWindowBorder);
  z.kit.print_at(0, 0, z.colour(Colour::InputWindowNormalText), "Page    Name");
  z.kit.horizontal_line(1, 0, kInsideWidth, BorderStyle::Double, border);
  z.kit.vertical_line(0, kColumnRuleCol, 2, BorderStyle::Double, border);
  // The kit ends a line on the rule it runs into with a tee; the column
  // rule crosses the row-1 rule instead (CP437 double cross).
  z.kit.print_at(1, kColumnRuleCol, border, "\xCE");
}

// Writes each page's number and gives the list its entry for the page.
MenuDefinition page_list(Zeltik& z) {
  const int pages = z.book.page_count;
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  MenuDefinition list;
  list.top = first_list_row(pages);
  list.left = kListLeft;
  list.bottom = kListBottom;
  list.right = kListRight;
  list.border_style = BorderStyle::None;
  list.border_attr = list.inside_attr = normal;
  for (int k = 1; k <= pages; ++k) {
    z.kit.print_at(k + 1, kNumberCol, normal, std::string(1, page_digit(k)));
    MenuItem entry;
    entry.row = k - 1;
    entry.col = kEntryCol;
    entry.text = z.book.page(k).name.str();
    entry.letter = page_digit(k);
    entry.id = k;
    entry.flags = kItemEndsMenu;
    list.items.push_back(entry);
  }
  list.initial_id = 1;
  list.kind = kMenuVertical;
  list.bar_width = kBarWidth;
  list.text_offset = kTextOffset;
  // A digit inside a name is not set off as a quick-select letter.
  list.text_attr = list.letter_attr = list.unavailable_attr = normal;
  list.bar_attr = z.colour(Colour::InputWindowEnhancedText);
  return list;
}

// The pointer starts on the first name and cannot leave the names. It is
// the driver's pointer, shown for the list while the program's own stays
// hidden, so the list keeps taking the mouse.
void confine_pointer_to_names(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present()) return;
  const int first_row = first_list_row(z.book.page_count);
  mouse.set_position(first_row, kPointerFirstCol);
  mouse.limit_columns(kPointerFirstCol, kPointerLastCol);
  mouse.limit_rows(first_row, kListBottom);
  mouse.show_pointer();
}

// The pointer may reach the whole screen again.
void release_pointer(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  mouse.limit_columns(0, kScreenCols - 1);
  mouse.limit_rows(0, kScreenRows - 1);
}

}  // namespace

void choose_page(Zeltik& z) {
  HelpFacility& facility = z.platform.help;
  facility.set_category(help::kChoosePage);
  static_cast<void>(facility.push_current_category());

  const int pages = z.book.page_count;
  DialogScope dialog(z, {.top = window_top(pages),
                         .left = kLeft,
                         .bottom = kBottom,
                         .right = kRight,
                         .border = BorderStyle::Double,
                         .title = " Choose Page to Goto ",
                         .hide_pointer = true,
                         .remove_hot_keys = true,
                         .hook = DialogHook::Clock,
                         .dress = DialogDress::Shadow});
  facility.set_category(help::kChoosePage);
  draw_frame_texts(z);
  confine_pointer_to_names(z);

  MenuDefinition list = page_list(z);
  const int chosen = PulldownMenu(z.platform, list).run();
  if (chosen == kMenuEnded && z.kit.last_error() != KitError::EscapePressed) fatal_error(z, kFatalKitError);

  if (z.platform.mouse.present()) z.platform.mouse.hide_pointer();
  dialog.close();
  facility.set_category(help::kMainScreen);
  release_pointer(z);

  if (chosen >= 1 && chosen <= pages) {
    z.book.current_page = chosen;
    z.book.current_choice = 1;
    redraw_menu_screen(z);
    highlight_current_choice(z);
  }
  show_mouse_pointer(z);
  facility.set_category(help::kMainScreen);
  facility.push_category(help::kMainScreen);
}

}  // namespace zk
