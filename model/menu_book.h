#pragma once
// The menu book: up to ten pages of ten choices, the page and choice on
// screen, the file it came from, and the one-choice clipboard.

#include <array>
#include <string_view>

#include "model/fixed_text.h"

namespace zk {

constexpr int kMaxPages = 10;
constexpr int kChoicesPerPage = 10;
constexpr std::size_t kChoiceNameWidth = 30;
constexpr std::size_t kDescriptionWidth = 76;
constexpr std::size_t kPathWidth = 76;
constexpr std::size_t kPageNameWidth = 40;
constexpr std::size_t kMenuFileNameWidth = 76;

struct Choice {
  FixedText<kChoiceNameWidth> name;  // always 30 characters, blank-padded
  FixedText<kDescriptionWidth> description;
  FixedText<kPathWidth> path;

  // An empty slot: a name of 30 blanks, no description, no path.
  void clear();
  // Stores a name padded with blanks to 30 characters.
  void set_name(std::string_view text);
};

struct MenuPage {
  FixedText<kPageNameWidth> name;
  std::array<Choice, kChoicesPerPage> slots;

  void clear();
  Choice& slot(int number) { return slots[static_cast<std::size_t>(number - 1)]; }
  const Choice& slot(int number) const { return slots[static_cast<std::size_t>(number - 1)]; }
};

struct ChoiceClipboard {
  enum State { Empty = 0, Transferred = 1, Copied = 2 };
  int state = Empty;
  Choice held;
};

struct MenuBook {
  int page_count = 1;
  int current_page = 1;
  int current_choice = 1;
  FixedText<kMenuFileNameWidth> menu_file_name{"ZELTIK.DAT"};
  std::array<MenuPage, kMaxPages> pages;
  ChoiceClipboard clipboard;

  MenuBook();
  MenuPage& page(int number) { return pages[static_cast<std::size_t>(number - 1)]; }
  const MenuPage& page(int number) const { return pages[static_cast<std::size_t>(number - 1)]; }
  MenuPage& shown_page() { return page(current_page); }
  const MenuPage& shown_page() const { return page(current_page); }
  Choice& current() { return shown_page().slot(current_choice); }
  const Choice& current() const { return shown_page().slot(current_choice); }
};

}  // namespace zk
