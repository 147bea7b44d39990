/*
 * Shows one help category page by page and follows its cross-references until Esc. Each turn of
 * the outer loop clears the window, prints a page from the file's current position and gets a key,
 * from the reference menu when the page has references and straight from the keyboard otherwise.
 * The inner loop acts on that key and is left only when another page has to be drawn. Printing
 * reads on from wherever the file stands, so each way round the outer loop must first put the file
 * at the start of the page to show.
 */
#include "platform/help/help_category_view.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/format/help_file_format.h"
#include "platform/help/help_messages.h"
#include "platform/help/help_reference_menu.h"
#include "platform/help/help_text_printer.h"

namespace zk {
namespace {

// Where the page indicator stands on the bottom border, from the window's
// left edge.
constexpr int kIndicatorColumn = 52;

// What printing a page finds out for the key loop: whether a page follows, and where each
// reference was drawn.
struct Page {
  bool last = false;
  std::vector<HelpReference> references;
};

// Prints the lines up to the page's end, noting its cross-references.
Page print_page(WindowKit& kit, const HelpColours& colours, HelpFile& file) {
  kit.set_text_attr(colours.text);
  Page page;
  for (int row = 0;; ++row) {
    const auto line = file.read_line();
    // A failed read counts as the end of the category, so a file that stops without an end mark
    // still ends the page.
    const help_file::Mark mark = line ? help_file::mark_of(*line) : help_file::Mark::End;
    if (mark == help_file::Mark::Page) return page;
    if (mark == help_file::Mark::End) {
      page.last = true;
      return page;
    }
    int col = 0;
    for (const help_file::LinePiece& piece : help_file::split_line(*line)) {
      if (piece.reference) page.references.push_back({row, col, piece.text});
      print_help_text(kit, piece.text);
      // Columns are counted in bytes of the pieces: a piece of four bytes before a reference puts
      // that reference at column 4.
      col += static_cast<int>(piece.text.size());
    }
  }
}

// The hint for going back stands at the left of the bottom border while a
// followed cross-reference can be gone back from; else the border line.
constexpr int kBackHintColumn = 2;
constexpr std::string_view kBackHint = "Bksp=Back";

void draw_indicator(WindowKit& kit, const HelpColours& colours, bool first, bool last, bool can_go_back) {
  // Each form is 9 characters, so it fully covers the one before: 9 border characters for a single
  // page, 5 and a 4-letter key name at either end, or "PgUp/PgDn".
  const char border = static_cast<char>(border_chars(BorderStyle::Single)->bottom);
  const std::string line(first && last ? 9 : 5, border);
  const std::string text = first && last ? line : first ? line + "PgDn" : last ? line + "PgUp" : "PgUp/PgDn";
  static_cast<void>(kit.border_text(BorderEdge::Bottom, kIndicatorColumn, text, colours.border));
  // Without a way back, border characters of the hint's length overwrite a hint left from the page
  // before.
  const std::string hint = can_go_back ? std::string(kBackHint) : std::string(kBackHint.size(), border);
  static_cast<void>(kit.border_text(BorderEdge::Bottom, kBackHintColumn, hint, colours.border));
}

// Where the viewer stood before following a cross-reference.
struct Place {
  std::size_t category_start;
  int page_number;
};

}  // namespace

void show_help_category(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours, HelpFile& file) {
  // The caller has placed the file at the category's first line; page moves and the way back count
  // from this offset.
  std::size_t category_start = file.position();
  int page_number = 0;
  std::vector<Place> came_from;
  for (;;) {
    static_cast<void>(kit.clear_window(colours.border));
    const Page page = print_page(kit, colours, file);
    const bool first = page_number == 0;
    const bool can_go_back = !came_from.empty();
    draw_indicator(kit, colours, first, page.last, can_go_back);

    keys::Key key = 0;
    if (page.references.empty()) {
      key = keyboard.read_key();
    } else {
      const ReferenceMenuEnd end =
          run_reference_menu(kit, keyboard, colours, page.references, first, page.last, can_go_back);
      if (end.key == keys::kEnter) {
        const std::string& name = page.references[end.chosen].text;
        // Noted before the search, which moves the file, and pushed only if the name is found.
        const Place here{category_start, page_number};
        if (file.find_name(name)) {
          came_from.push_back(here);
          category_start = file.position();
        } else {
          tell_and_wait(kit, keyboard, colours.text, help_category_not_found(name));
          // The failed search may have left the file elsewhere; printing must start at the
          // category's first line again, which is page 0 as set below.
          file.seek(category_start);
        }
        page_number = 0;
        continue;
      }
      key = end.key;
    }

    // The first round uses the key already obtained above; later rounds read a new one.
    for (;; key = keyboard.read_key()) {
      if (key == keys::kEsc) {
        // Pushed keys are read before typed ones, so any left over would go to whoever reads keys
        // after the viewer.
        keyboard.clear_pushed_keys();
        return;
      }
      if (is_back_key(key) && can_go_back) {
        category_start = came_from.back().category_start;
        page_number = file.go_to_page(category_start, came_from.back().page_number);
        came_from.pop_back();
        break;
      }
      if (key == keys::kPgDn || key == keys::kPgUp) {
        const int wanted = key == keys::kPgDn ? page_number + 1 : std::max(page_number - 1, 0);
        const int reached = file.go_to_page(category_start, wanted);
        // At either end the page reached is the current one, so nothing is redrawn: PgUp on page 0
        // asks for page 0 again.
        if (reached != page_number) {
          page_number = reached;
          break;
        }
      }
      draw_indicator(kit, colours, first, page.last, can_go_back);
    }
  }
}

}  // namespace zk
