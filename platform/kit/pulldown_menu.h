#pragma once
// The kit's pull-down menus: a window of items, each with a position, a
// text, a quick-select letter, an id, flags, an action and a help category.
// A bar (kind 1) owns pull-downs (kind 8) that Left and Right move between;
// a vertical list (kind 2) stands alone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/kit_platform.h"

namespace zk {

struct MenuDefinition;

enum MenuItemFlags {
  kItemRunsAndStays = 0,   // choosing it runs its action; the menu stays
  kItemOwnsPulldown = 1,   // Enter, Down, its letter or a click opens its pull-down
  kItemUnavailable = 2,    // shown, skipped, not choosable
  kItemEndsMenu = 4,       // choosing it ends the menu with the item's id
  kItemRunsAndCloses = 8,  // choosing it runs its action, then all menus close
};

enum MenuKind { kMenuBar = 1, kMenuVertical = 2, kMenuPulldown = 8 };

// What running a menu gives besides a chosen item's id: a flag-8 item
// closed it, or it ended without a choice (Esc, or a failure) with the
// reason in the kit's last error.
constexpr int kMenuClosedByItem = 32765;
constexpr int kMenuEnded = -1;

struct MenuItem {
  int row = 0, col = 0;  // inside the menu window: where the highlight bar starts
  std::string text;
  char letter = 0;  // quick-select letter; either case answers
  int id = 0;
  int flags = kItemRunsAndStays;
  std::function<void()> action = nullptr;
  int help_category = 0;
  std::shared_ptr<MenuDefinition> pulldown = nullptr;  // for kItemOwnsPulldown
};

struct MenuDefinition {
  // The window.
  int top = 0, left = 0, bottom = 0, right = 0;
  BorderStyle border_style = BorderStyle::Single;
  Attribute border_attr = 7, inside_attr = 7;
  std::function<void()> open_action;
  // False: the menu opens no window and is drawn in the active window,
  // which the corners and border style above then describe.
  bool own_window = true;
  std::vector<MenuItem> items;
  // What closing the definition gives.
  int initial_id = 0;  // the item highlighted first (0: the first item)
  int kind = kMenuVertical;
  int bar_width = 0;  // 0: the width of each item's text
  int text_offset = 0;
  Attribute text_attr = 7, letter_attr = 7, unavailable_attr = 7, bar_attr = 0x70;
};

class PulldownMenu {
 public:
  PulldownMenu(KitPlatform& platform, MenuDefinition& root) : platform_(platform), root_(root) {}

  // Runs the menu until it ends: the id of a flag-4 item, kMenuClosedByItem
  // after a flag-8 item, or kMenuEnded with the kit's last error (1 after Esc).
  // The highlighted item's help category becomes the current one; an item
  // without one (0) leaves the current category as it is.
  [[nodiscard]] int run();

  // For an item's action: takes the open menu windows off the screen, and
  // puts them back, so the action's own screens are not covered. False, with
  // the kit's error, when a window could not be hidden or shown.
  [[nodiscard]] bool hide_open_windows();
  [[nodiscard]] bool show_open_windows();

 private:
  struct Outcome {
    enum Kind { Stay, Chosen, ClosedByItem, Escape, MoveLeft, MoveRight, OpenTitle, Failed } kind;
    int value = 0;  // the id for Chosen, the title index for OpenTitle
  };
  struct Level {
    MenuDefinition& menu;
    int highlight = 0;
    Level* bar = nullptr;  // the bar a pull-down hangs from
  };

  Outcome run_level(Level& level);
  Outcome choose(Level& level, int index);
  Outcome open_pulldown(Level& level, int index);
  int first_available(const MenuDefinition& menu) const;
  bool available(const MenuDefinition& menu, int index) const;
  void draw_item(const Level& level, int index, bool highlighted);
  void show_help_category(const MenuItem& item);
  void move_highlight(Level& level, int to);
  int step(const Level& level, int from, int direction) const;
  int item_at(const Level& level, int row, int col) const;
  int letter_match(const Level& level, keys::Key key) const;

  KitPlatform& platform_;
  MenuDefinition& root_;
  std::vector<WindowHandle> open_windows_;
};

}  // namespace zk
