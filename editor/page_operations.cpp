/*
 * Changes the pages and the choice clipboard of the menu book in memory, then writes the whole
 * book to its file and redraws the screen from it. Pages are numbered from 1 to page_count, and
 * what lies beyond page_count does not count as a page.
 */
#include "editor/page_operations.h"

#include <cctype>

#include "core/hooks.h"
#include "core/menu_book_file.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "platform/kit/echo_input.h"

namespace zk {
namespace {

constexpr int kQuestionRow = 19;
constexpr int kMessageTicks = 50;

void write_book(Zeltik& z) { write_menu_book(z, z.book.menu_file_name.str()); }

void erase_question_row(Zeltik& z) {
  z.kit.print_at(kQuestionRow, 1, z.colour(Colour::UnselectedChoiceText), std::string(78, ' '));
}

// A full clipboard is put down over the current choice, whatever pick_up_state says; an empty one
// takes the choice up. The slot is copied before it is cleared, or the choice would be lost.
void pick_up_or_put_down(Zeltik& z, int pick_up_state) {
  ChoiceClipboard& clipboard = z.book.clipboard;
  Choice& slot = z.book.current();
  if (clipboard.state != ChoiceClipboard::Empty) {
    clipboard.state = ChoiceClipboard::Empty;
    slot = clipboard.held;
  } else {
    clipboard.held = slot;
    if (pick_up_state == ChoiceClipboard::Transferred) slot.clear();
    clipboard.state = pick_up_state;
  }
  write_book(z);
  redraw_menu_screen(z);
  highlight_current_choice(z);
}

}  // namespace

void add_page(Zeltik& z) {
  MenuBook& book = z.book;
  if (book.page_count == kMaxPages) return;
  ++book.page_count;
  book.current_page = book.page_count;
  book.current_choice = 1;
  // The new page may still hold what a deleted page left there, so it is cleared before it is
  // written.
  book.shown_page().clear();
  write_book(z);
  redraw_menu_screen(z);
}

void insert_page(Zeltik& z) {
  MenuBook& book = z.book;
  if (book.page_count == kMaxPages) return;
  // Copies from the last page downwards so that no page is overwritten before it has moved: with
  // five pages and page 3 current, 5 goes to 6, 4 to 5 and 3 to 4, and page 3 is then cleared.
  for (int p = book.page_count; p >= book.current_page; --p) book.page(p + 1) = book.page(p);
  ++book.page_count;
  book.shown_page().clear();
  book.current_choice = 1;
  redraw_menu_screen(z);
  write_book(z);
}

void delete_page(Zeltik& z) {
  MenuBook& book = z.book;
  WindowKit& kit = z.kit;
  install_clock_hook(z);
  if (book.page_count > 1) {
    kit.set_cursor(kQuestionRow, 15);
    kit.set_text_attr(z.colour(Colour::UnselectedChoiceText));
    kit.print("\aAre you sure you want to DELETE this page? (Y/N) [ ]");
    kit.set_text_attr(z.colour(Colour::SelectedChoiceText));
    // Steps back over the bracket to the blank, writes the default N there and leaves the cursor
    // on it.
    kit.print("\b\bN\b");
    z.keyboard.discard_typeahead();
    kit.show_text_cursor();
    const keys::Key key = read_key_echoed(z.platform);
    kit.hide_text_cursor();
    erase_question_row(z);
    const int answer = std::toupper(keys::char_of(key));
    // Only Y deletes. N and Enter keep the page silently, and other keys keep it with a beep.
    if (answer != 'Y' && answer != 'N' && key != keys::kEnter) kit.print("\a");
    if (answer == 'Y') {
      // Copies upwards from the current page: with five pages and page 2 current, 3 goes to 2, 4
      // to 3 and 5 to 4, and the lower count drops the old page 5.
      for (int p = book.current_page; p < book.page_count; ++p) book.page(p) = book.page(p + 1);
      --book.page_count;
      book.current_page = 1;
      write_book(z);
      redraw_menu_screen(z);
    }
    return;
  }
  kit.print_at(kQuestionRow, 22, z.colour(Colour::UnselectedChoiceText) | kBlink,
               "Can not DELETE this last menu page!!");
  kit.bell();
  z.platform.wait_ticks(kMessageTicks);
  erase_question_row(z);
}

void transfer_choice(Zeltik& z) { pick_up_or_put_down(z, ChoiceClipboard::Transferred); }

void copy_choice(Zeltik& z) { pick_up_or_put_down(z, ChoiceClipboard::Copied); }

}  // namespace zk
