/*
 * Runs the cross-references of a page as a menu, drawing them over the text already printed. Keys
 * that move the bar are handled inside the loop; Enter and keys that leave the page are returned
 * with the bar's index, and the rest are ignored.
 */
#include "platform/help/help_reference_menu.h"

#include <cctype>

namespace zk {
namespace {

void draw(WindowKit& kit, const HelpReference& reference, Attribute attr) {
  // A reference placed outside the window is not drawn, but can be chosen.
  static_cast<void>(kit.print_at(reference.row, reference.col, attr, reference.text));
}

bool begins_with(const HelpReference& reference, std::uint8_t ch) {
  return !reference.text.empty() &&
         std::toupper(static_cast<unsigned char>(reference.text.front())) == std::toupper(ch);
}

}  // namespace

bool is_back_key(keys::Key key) { return key == keys::kBackspace || key == keys::kAltLeft; }

// The references must not be empty: the first is drawn at once, and the bar moves modulo their
// count.
ReferenceMenuEnd run_reference_menu(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours,
                                    const std::vector<HelpReference>& references, bool first_page,
                                    bool last_page, bool can_go_back) {
  const std::size_t count = references.size();
  for (const HelpReference& reference : references) draw(kit, reference, colours.selected);
  std::size_t bar = 0;
  const auto move_to = [&](std::size_t to) {
    // The old place is drawn first, so when both are the same reference the bar's colour stays.
    draw(kit, references[bar], colours.selected);
    bar = to;
    draw(kit, references[bar], colours.bar);
  };
  move_to(0);
  for (;;) {
    const keys::Key key = keyboard.read_key();
    if (is_back_key(key)) {
      if (can_go_back) return {key, bar};
      continue;
    }
    switch (key) {
      case keys::kEnter:
        return {key, bar};
      case keys::kEsc:
        if (keyboard.escape_handling()) return {key, bar};
        break;
      case keys::kPgDn:
        if (!last_page) return {key, bar};
        break;
      case keys::kPgUp:
        if (!first_page) return {key, bar};
        break;
      case keys::kUp:
      case keys::kLeft:
        // Adding count before taking 1 keeps the unsigned index from wrapping: from 0 of 3 it
        // gives 2.
        move_to((bar + count - 1) % count);
        break;
      case keys::kDown:
      case keys::kRight:
        move_to((bar + 1) % count);
        break;
      case keys::kHome:
        move_to(0);
        break;
      case keys::kEnd:
        move_to(count - 1);
        break;
      default:
        if (const std::uint8_t ch = keys::char_of(key); ch != 0) {
          // The search starts after the bar and reaches the bar itself last, so typing a letter
          // repeatedly goes round its references: with 4 of them and the bar on 1, the order is 2,
          // 3, 0, 1.
          for (std::size_t step = 1; step <= count; ++step) {
            const std::size_t next = (bar + step) % count;
            if (begins_with(references[next], ch)) {
              move_to(next);
              break;
            }
          }
        }
        break;
    }
  }
}

}  // namespace zk
