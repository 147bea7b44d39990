/*
 * Builds a bar of titles with pull-downs from a fixed table, runs it over the main screen and puts
 * the main screen back in order afterwards. build_menu turns each table entry with an operation
 * into an action that calls run_item, which applies the item's guards, takes the menu's windows
 * off the screen, runs the operation and puts the windows back. open_modify_menu removes the
 * navigation hot keys and changes the hook before the menu runs, then restores both. The actions
 * reach the running menu through a pointer that must be set before run is called.
 */
#include "editor/modify_menu.h"

#include <memory>
#include <string>
#include <vector>

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "editor/choice_editor.h"
#include "editor/choose_page_dialog.h"
#include "editor/page_name_dialog.h"
#include "editor/page_operations.h"
#include "editor/settings_menu.h"
#include "platform/kit/pulldown_menu.h"
#include "run/access_check.h"
#include "run/quit.h"

namespace zk {
namespace {

// Which password check stands before an item; None skips the check altogether.
enum class Guard { None, Edit, Quit };

constexpr int kNoRefusal = -1;
// Must equal the id of "Modify Program Defaults" in the table, because run_item picks out that
// item by this number.
constexpr int kProgramDefaultsId = 11;

struct Item {
  const char* text;
  char letter;
  int id;
  Guard guard;
  void (*operation)(Zeltik&);                // none for "Return to Zeltik"
  // Transfer Choice is refused while a copy is held and Copy Choice while a transferred choice is
  // held, so a held choice is put down by the item that picked it up.
  int refused_clipboard_state = kNoRefusal;  // the item does nothing while the clipboard holds this
};

// A title and its pull-down. The ids go in tens: title 20 has the items 21 to 25.
struct Title {
  const char* text;
  int col;
  char letter;
  int id;
  // The border takes one cell on each side, so the window must grow with its items: "Move" runs
  // from row 2 to 8, which leaves five inner rows for five items, and from column 19 to 35, which
  // leaves the 15 columns of its bar_width.
  int top, left, bottom, right;  // the pull-down's window
  int bar_width;
  std::vector<Item> items;
};

// The table is static because the menu actions keep references to its items; it is built on the
// first call and stays in place until the program ends.
const std::vector<Title>& titles() {
  // clang-format off
  static const std::vector<Title> kTitles = {
      {"Modify", 7, 'M', 10, 2, 7, 4, 33, 25,
       {{"Modify Program Defaults", 'M', 11, Guard::Edit, open_settings_menu}}},
      {"Move", 19, 'o', 20, 2, 19, 8, 35, 15,
       {{"First Page   ", 'F', 21, Guard::None, first_page},
        {"Last Page    ", 'L', 22, Guard::None, last_page},
        {"Previous Page", 'P', 23, Guard::None, previous_page},
        {"Next Page    ", 'N', 24, Guard::None, next_page},
        {"Go To Page ? ", 'G', 25, Guard::None, choose_page}}},
      {"Add", 29, 'A', 30, 2, 29, 5, 52, 22,
       {{"Add NEW page to end", 'A', 31, Guard::Edit, add_page},
        {"Insert NEW page here", 'I', 32, Guard::Edit, insert_page}}},
      {"Delete", 38, 'D', 40, 2, 38, 4, 60, 21,
       {{"Delete Current Page", 'D', 41, Guard::Edit, delete_page}}},
      {"Edit", 50, 'E', 50, 2, 50, 7, 68, 17,
       {{"Menu Choice", 'C', 51, Guard::Edit, edit_current_choice},
        {"Page Name", 'P', 52, Guard::Edit, rename_current_page},
        {"Transfer Choice", 'T', 53, Guard::Edit, transfer_choice, ChoiceClipboard::Copied},
        {"Copy Choice", 'C', 54, Guard::Edit, copy_choice, ChoiceClipboard::Transferred}}},
      {"Quit", 60, 'Q', 60, 2, 60, 5, 79, 18,
       {{"Return to Zeltik", 'R', 61, Guard::None, nullptr},
        {"Quit to DOS", 'Q', 62, Guard::Quit, quit_confirmation}}},
  };
  // clang-format on
  return kTitles;
}

void colour(Zeltik& z, MenuDefinition& menu) {
  const Attribute text = z.colour(Colour::UnselectedChoiceText);
  menu.border_attr = z.colour(Colour::MenuBorder);
  menu.inside_attr = text;
  menu.text_attr = text;
  menu.letter_attr = text;
  menu.unavailable_attr = text;
  menu.bar_attr = z.colour(Colour::SelectedChoiceText);
}

// An item's operation with its guards, run with the menu's windows off the
// screen so that the operation's own screens are not covered.
void run_item(Zeltik& z, PulldownMenu& menu, const Item& item) {
  // The password is asked while the menu is still on the screen. A refusal returns before any
  // window is hidden, so there is nothing to put back.
  if (item.guard != Guard::None) {
    const AccessKind kind = item.guard == Guard::Edit ? AccessKind::Edit : AccessKind::Quit;
    if (access_check(z, kind) == kAccessRefused) return;
  }
  if (item.refused_clipboard_state != kNoRefusal && z.book.clipboard.state == item.refused_clipboard_state) {
    return;
  }
  // The settings menu is the one operation that starts with the mouse pointer shown; the pointer
  // is hidden again below, once the operation returns.
  if (item.id == kProgramDefaultsId) {
    show_mouse_pointer(z);
    z.keyboard.set_mouse_mode(kPointerHiddenMode);
  }
  if (!menu.hide_open_windows()) fatal_error(z, kFatalKitError);
  item.operation(z);
  // The hot keys are defined again after the operation, whatever it did to them, and the pointer
  // is hidden before the menu's windows come back.
  define_navigation_hot_keys(z);
  hide_mouse_pointer(z);
  if (!menu.show_open_windows()) fatal_error(z, kFatalKitError);
}

// The menu object does not exist yet while its definition is built, so the actions capture a
// reference to the caller's pointer and read it only when an item is chosen.
MenuDefinition build_menu(Zeltik& z, PulldownMenu*& running) {
  MenuDefinition bar;
  bar.top = bar.bottom = 1;
  bar.left = 1;
  bar.right = 78;
  bar.border_style = BorderStyle::None;
  bar.kind = kMenuBar;
  bar.bar_width = 9;
  bar.text_offset = 1;
  bar.initial_id = titles().front().id;
  colour(z, bar);
  for (const Title& title : titles()) {
    auto pulldown = std::make_shared<MenuDefinition>();
    pulldown->top = title.top;
    pulldown->left = title.left;
    pulldown->bottom = title.bottom;
    pulldown->right = title.right;
    pulldown->border_style = BorderStyle::Single;
    pulldown->kind = kMenuPulldown;
    pulldown->bar_width = title.bar_width;
    pulldown->text_offset = 1;
    pulldown->initial_id = title.items.front().id;
    colour(z, *pulldown);
    for (std::size_t row = 0; row < title.items.size(); ++row) {
      const Item& item = title.items[row];
      MenuItem entry{.row = static_cast<int>(row),
                     .text = item.text,
                     .letter = item.letter,
                     .id = item.id,
                     .flags = kItemRunsAndCloses};
      // An item without an operation gets no action, so choosing it just closes the menu.
      if (item.operation) entry.action = [&z, &running, &item] { run_item(z, *running, item); };
      pulldown->items.push_back(std::move(entry));
    }
    bar.items.push_back(MenuItem{.col = title.col,
                                 .text = title.text,
                                 .letter = title.letter,
                                 .id = title.id,
                                 .flags = kItemOwnsPulldown,
                                 .pulldown = pulldown});
  }
  return bar;
}

}  // namespace

void open_modify_menu(Zeltik& z) {
  remove_navigation_hot_keys(z);
  install_clock_hook(z);
  z.platform.mouse.clear_counters();
  z.kit.hide_text_cursor();

  // This variable must outlive the menu's run, since the actions refer to the variable itself and
  // not to a copy of its value.
  PulldownMenu* running = nullptr;
  MenuDefinition bar = build_menu(z, running);
  PulldownMenu menu(z.platform, bar);
  running = &menu;
  // Leaving with Escape also comes back as kMenuEnded, so the kit's last error separates it from a
  // real failure, which ends the program.
  if (menu.run() == kMenuEnded && z.kit.last_error() != KitError::EscapePressed)
    fatal_error(z, kFatalKitError);

  // The operation may have changed the page or the choice, so the highlight is drawn last, from
  // the book's present state.
  install_main_screen_hook(z);
  restart_blank_countdown(z);
  define_navigation_hot_keys(z);
  z.kit.hide_text_cursor();
  show_mouse_pointer(z);
  highlight_current_choice(z);
}

}  // namespace zk
