/*
 * Draws a help category one page at a time and turns keys into moves through the file. The file's
 * reading position drives it: a page is printed from wherever the position stands, so a page key
 * or a chosen cross-reference must first leave it at the first line to show. The category's start
 * and the page number are kept beside it, because pages are found by counting from that start.
 */
#include "platform/kit/help_category_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/help_file_format.h"
#include "platform/kit/help_messages.h"
#include "platform/kit/help_reference_menu.h"
#include "platform/kit/help_text_printer.h"

namespace zk {
namespace {

// Where the page indicator stands on the bottom border, from the window's
// left edge.
constexpr int kIndicatorColumn = 52;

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
    // The end of the file counts as an end mark, so a category without one still stops here as its
    // last page.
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
      col += static_cast<int>(piece.text.size());
    }
  }
}

void draw_indicator(WindowKit& kit, const HelpColours& colours, bool first, bool last) {
  // Every form is nine columns wide, so a new indicator fully covers the old one: nine border
  // characters for a single page, five plus "PgDn" or "PgUp" at either end, and "PgUp/PgDn"
  // between.
  const std::string line(first && last ? 9 : 5, static_cast<char>(border_chars(BorderStyle::Single)->bottom));
  const std::string text = first && last ? line : first ? line + "PgDn" : last ? line + "PgUp" : "PgUp/PgDn";
  static_cast<void>(kit.border_text(BorderEdge::Bottom, kIndicatorColumn, text, colours.border));
}

}  // namespace

void show_help_category(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours, HelpFile& file) {
  // Taken before the first page is printed, since printing moves the position.
  std::size_t category_start = file.position();
  int page_number = 0;
  for (;;) {
    static_cast<void>(kit.clear_window(colours.border));
    const Page page = print_page(kit, colours, file);
    const bool first = page_number == 0;
    draw_indicator(kit, colours, first, page.last);

    keys::Key key = 0;
    if (page.references.empty()) {
      key = keyboard.read_key();
    } else {
      const ReferenceMenuEnd end =
          run_reference_menu(kit, keyboard, colours, page.references, first, page.last);
      if (end.key == keys::kEnter) {
        const std::string& name = page.references[end.chosen].text;
        if (file.find_name(name)) {
          category_start = file.position();
        } else {
          tell_and_wait(kit, keyboard, colours.text, help_category_not_found(name));
          // The failed search left the position elsewhere, so the current category is shown again
          // from its first page.
          file.seek(category_start);
        }
        page_number = 0;
        continue;
      }
      key = end.key;
    }

    for (;; key = keyboard.read_key()) {
      if (key == keys::kEsc) {
        keyboard.clear_pushed_keys();
        return;
      }
      if (key == keys::kPgDn || key == keys::kPgUp) {
        const int wanted = key == keys::kPgDn ? page_number + 1 : std::max(page_number - 1, 0);
        // On page 2 of pages 0 to 2, PgDn asks for 3 and gets 2, so nothing is redrawn; PgUp on
        // page 0 asks for 0 again.
        const int reached = file.go_to_page(category_start, wanted);
        if (reached != page_number) {
          page_number = reached;
          break;
        }
      }
      draw_indicator(kit, colours, first, page.last);
    }
  }
}

}  // namespace zk
