#include "platform/kit/pulldown_menu.h"

#include <cctype>

namespace zk {
namespace {

// A width of 0 or less means as wide as the text. Drawing and mouse hits share this, so the
// clickable cells match the bar.
int bar_width(const MenuDefinition& menu, const MenuItem& item) {
  return menu.bar_width > 0 ? menu.bar_width : static_cast<int>(item.text.size());
}

// Item positions count from inside the border: with a border and top 2, an item at row 0 is on
// screen row 3.
int inner_top(const MenuDefinition& menu) {
  return menu.top + (menu.border_style == BorderStyle::None ? 0 : 1);
}
int inner_left(const MenuDefinition& menu) {
  return menu.left + (menu.border_style == BorderStyle::None ? 0 : 1);
}

// Where the quick-select letter stands in the text: its first exact
// occurrence, else its first occurrence in either case.
std::size_t letter_position(const MenuItem& item) {
  if (item.letter == 0) return std::string::npos;
  const std::size_t exact = item.text.find(item.letter);
  if (exact != std::string::npos) return exact;
  for (std::size_t i = 0; i < item.text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(item.text[i])) ==
        std::tolower(static_cast<unsigned char>(item.letter))) {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

// The index is not checked, so callers must pass one that lies within the items.
bool PulldownMenu::available(const MenuDefinition& menu, int index) const {
  return (menu.items[static_cast<std::size_t>(index)].flags & kItemUnavailable) == 0;
}

int PulldownMenu::first_available(const MenuDefinition& menu) const {
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    if (available(menu, i)) return i;
  }
  return -1;
}

int PulldownMenu::run() {
  if (root_.items.empty()) {
    platform_.kit.set_last_error(KitError::NoMenuItems);
    return kMenuEnded;
  }
  // Checked before a window opens; run_level checks again because the open action may change the
  // items.
  if (first_available(root_) < 0) {
    platform_.kit.set_last_error(KitError::NoSelectableItems);
    return kMenuEnded;
  }
  Level level{root_};
  const Outcome outcome = run_level(level);
  switch (outcome.kind) {
    case Outcome::Chosen:
      return outcome.value;
    case Outcome::ClosedByItem:
      return kMenuClosedByItem;
    case Outcome::Escape:
      platform_.kit.set_last_error(KitError::EscapePressed);
      return kMenuEnded;
    // The last error is left alone here, so a cause recorded by a deeper level is not overwritten.
    default:
      return kMenuEnded;
  }
}

bool PulldownMenu::hide_open_windows() {
  bool all = true;
  // The call stands before "&& all" so that one failure does not stop the remaining windows from
  // being hidden.
  for (std::size_t i = 0; i < open_windows_.size(); ++i) all = platform_.kit.hide_window() && all;
  return all;
}

bool PulldownMenu::show_open_windows() {
  bool all = true;
  for (WindowHandle handle : open_windows_) all = platform_.kit.show_window(handle) && all;
  return all;
}

int PulldownMenu::step(const Level& level, int from, int direction) const {
  const int count = static_cast<int>(level.menu.items.size());
  int index = from;
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the index from going negative: from 0 a step of -1 among 5 items gives 4.
    // Unavailable items are passed over, and the last try is the starting item itself.
    index = (index + direction + count) % count;
    if (available(level.menu, index)) return index;
  }
  return from;
}

// Takes screen cells and also finds unavailable items, so callers check availability themselves.
int PulldownMenu::item_at(const Level& level, int row, int col) const {
  const MenuDefinition& menu = level.menu;
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    const MenuItem& item = menu.items[static_cast<std::size_t>(i)];
    const int left = inner_left(menu) + item.col;
    if (row == inner_top(menu) + item.row && col >= left && col < left + bar_width(menu, item)) return i;
  }
  return -1;
}

int PulldownMenu::letter_match(const Level& level, keys::Key key) const {
  const int ch = std::tolower(keys::char_of(key));
  // Keys without a character stop here, so they cannot match items whose letter is 0.
  if (ch == 0 || !std::isprint(ch)) return -1;
  const int count = static_cast<int>(level.menu.items.size());
  // The search starts after the highlight and tries the highlighted item last, so items sharing a
  // letter take turns.
  for (int n = 1; n <= count; ++n) {
    const int index = (level.highlight + n) % count;
    const MenuItem& item = level.menu.items[static_cast<std::size_t>(index)];
    if (available(level.menu, index) && std::tolower(static_cast<unsigned char>(item.letter)) == ch) {
      return index;
    }
  }
  return -1;
}

void PulldownMenu::draw_item(const Level& level, int index, bool highlighted) {
  const MenuDefinition& menu = level.menu;
  const MenuItem& item = menu.items[static_cast<std::size_t>(index)];
  const bool usable = available(menu, index);
  const Attribute attr = highlighted ? menu.bar_attr : usable ? menu.text_attr : menu.unavailable_attr;
  WindowKit& kit = platform_.kit;
  // Blanks go first to colour the whole bar, then the text and the letter are printed over them.
  // The positions are relative to the window, unlike those in item_at.
  kit.print_at(item.row, item.col, attr, std::string(static_cast<std::size_t>(bar_width(menu, item)), ' '));
  kit.print_at(item.row, item.col + menu.text_offset, attr, item.text);
  const std::size_t letter = letter_position(item);
  if (!highlighted && usable && letter != std::string::npos) {
    kit.print_at(item.row, item.col + menu.text_offset + static_cast<int>(letter), menu.letter_attr,
                 std::string(1, item.text[letter]));
  }
}

// Keeps the drawn bar, level.highlight and the help category in step, so once the items are drawn
// the highlight should change only through here.
void PulldownMenu::move_highlight(Level& level, int to) {
  if (to == level.highlight) return;
  draw_item(level, level.highlight, false);
  level.highlight = to;
  draw_item(level, to, true);
  show_help_category(level.menu.items[static_cast<std::size_t>(to)]);
}

void PulldownMenu::show_help_category(const MenuItem& item) {
  // An item without a category of its own leaves the caller's in force.
  if (item.help_category != 0) platform_.help_hook().set_category(item.help_category);
}

PulldownMenu::Outcome PulldownMenu::run_level(Level& level) {
  MenuDefinition& menu = level.menu;
  WindowKit& kit = platform_.kit;
  if (menu.own_window) {
    const WindowHandle window = kit.open_window(menu.top, menu.left, menu.bottom, menu.right,
                                                menu.border_style, menu.border_attr, menu.inside_attr);
    // The handle is not in open_windows_ yet, so there is nothing to remove.
    if (window == 0) return {Outcome::Failed};
    open_windows_.push_back(window);
  }
  // Actions run from copies: one may change the definition it came from.
  if (const auto open_action = menu.open_action) open_action();

  // Chosen after the open action, so its changes to the items count. The item with initial_id
  // replaces the first available one if it is available itself; among duplicates the last wins.
  level.highlight = first_available(menu);
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    if (menu.items[static_cast<std::size_t>(i)].id == menu.initial_id && available(menu, i))
      level.highlight = i;
  }
  Outcome outcome{Outcome::Stay};
  if (level.highlight < 0) {
    kit.set_last_error(KitError::NoSelectableItems);
    outcome = {Outcome::Failed};
  } else {
    for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) draw_item(level, i, i == level.highlight);
    show_help_category(menu.items[static_cast<std::size_t>(level.highlight)]);
  }

  const bool vertical = menu.kind != kMenuBar;
  const bool outermost = &menu == &root_;
  while (outcome.kind == Outcome::Stay) {
    const UserInput input = platform_.keyboard.read_input();
    const keys::Key key = input.key;
    const bool leave = (input.kind == UserInput::Kind::Press && input.button == MouseDriver::kRight) ||
                       (input.kind == UserInput::Kind::Key && key == keys::kEsc);
    if (leave) {
      // With escape handling off, the outermost menu ignores Esc and the right button, but a
      // pulldown still closes.
      if (!outermost || platform_.keyboard.escape_handling()) outcome = {Outcome::Escape};
      continue;
    }
    if (input.kind == UserInput::Kind::Press || input.kind == UserInput::Kind::Motion) {
      const int index = item_at(level, input.row, input.col);
      if (index >= 0 && available(menu, index)) {
        move_highlight(level, index);
        if (input.kind == UserInput::Kind::Press) outcome = choose(level, index);
      } else if (input.kind == UserInput::Kind::Press && level.bar) {
        // A press that hits no usable item here may be on another title of the bar above; its
        // index goes up for open_pulldown to switch to.
        const int title = item_at(*level.bar, input.row, input.col);
        if (title >= 0 && available(level.bar->menu, title)) outcome = {Outcome::OpenTitle, title};
      }
      continue;
    }
    if (key == keys::kHome) {
      move_highlight(level, first_available(menu));
    } else if (key == keys::kEnd) {
      // A step back from item 0 wraps to the end, which finds the last available item.
      move_highlight(level, step(level, 0, -1));
    } else if ((vertical && key == keys::kUp) || (!vertical && key == keys::kLeft)) {
      move_highlight(level, step(level, level.highlight, -1));
    } else if ((vertical && key == keys::kDown) || (!vertical && key == keys::kRight)) {
      move_highlight(level, step(level, level.highlight, +1));
    } else if (menu.kind == kMenuPulldown && level.bar && (key == keys::kLeft || key == keys::kRight)) {
      // Only a pulldown directly under a bar gets here; its parent does the move, since the
      // neighbouring title belongs to the parent's level.
      outcome = {key == keys::kLeft ? Outcome::MoveLeft : Outcome::MoveRight};
    } else if (key == keys::kEnter || (!vertical && key == keys::kDown)) {
      outcome = choose(level, level.highlight);
    } else if (const int index = letter_match(level, key); index >= 0) {
      move_highlight(level, index);
      outcome = choose(level, index);
    }
  }
  // Every outcome of the loop passes here, which keeps open_windows_ matched to the windows still
  // open.
  if (menu.own_window) {
    kit.close_window();
    open_windows_.pop_back();
  }
  return outcome;
}

PulldownMenu::Outcome PulldownMenu::choose(Level& level, int index) {
  MenuItem& item = level.menu.items[static_cast<std::size_t>(index)];
  if (!available(level.menu, index)) return {Outcome::Stay};
  // The order of the tests sets priority: a pulldown opens before anything else, and an item that
  // ends the menu returns its id without running its action.
  if ((item.flags & kItemOwnsPulldown) && item.pulldown) return open_pulldown(level, index);
  if (item.flags & kItemEndsMenu) return {Outcome::Chosen, item.id};
  if (const auto action = item.action) action();
  if (item.flags & kItemRunsAndCloses) return {Outcome::ClosedByItem};
  return {Outcome::Stay};
}

// Stays in the loop while the user moves from title to title. With title 1 of 3 unavailable, Right
// from title 0 closes its pulldown and opens that of title 2.
PulldownMenu::Outcome PulldownMenu::open_pulldown(Level& level, int index) {
  for (;;) {
    MenuItem& item = level.menu.items[static_cast<std::size_t>(index)];
    // The child learns of its parent only when that is a bar, so pulldowns nested deeper never
    // return a move or a title.
    Level child{*item.pulldown, 0, level.menu.kind == kMenuBar ? &level : nullptr};
    // The child's window is closed by the time this returns. Escape then becomes Stay, so one Esc
    // closes one level, while Chosen, ClosedByItem and Failed go on up.
    const Outcome outcome = run_level(child);
    int next = index;
    if (outcome.kind == Outcome::MoveLeft)
      next = step(level, index, -1);
    else if (outcome.kind == Outcome::MoveRight)
      next = step(level, index, +1);
    else if (outcome.kind == Outcome::OpenTitle)
      next = outcome.value;
    else if (outcome.kind == Outcome::Escape)
      return {Outcome::Stay};
    else
      return outcome;
    move_highlight(level, next);
    index = next;
    MenuItem& title = level.menu.items[static_cast<std::size_t>(index)];
    // A title without a pulldown has nothing to open, so it is handled as if it had been chosen on
    // the bar.
    if (!(title.flags & kItemOwnsPulldown) || !title.pulldown) return choose(level, index);
  }
}

}  // namespace zk
