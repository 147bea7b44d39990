#include "platform/kit/pick_list.h"

#include <algorithm>
#include <cctype>

namespace zk {
namespace {

class PickListRun {
 public:
  // What handling one input gives while the list stays open.
  static constexpr int kStillOpen = -2;

  PickListRun(KitPlatform& platform, const PickList& list) : platform_(platform), list_(list) {}

  int run() {
    WindowKit& kit = platform_.kit;
    if (list_.items.empty()) {
      kit.set_last_error(KitError::NoMenuItems);
      return kPickListEnded;
    }
    if (kit.open_window(list_.top, list_.left, list_.bottom, list_.right, BorderStyle::None, list_.item_attr,
                        list_.item_attr) == 0) {
      return kPickListEnded;
    }
    rows_ = list_.bottom - list_.top + 1;
    // The clamp needs at least one item, which the empty check above ensures; a start index of 9
    // in a list of 4 becomes 3.
    bar_ = std::clamp(list_.start_index, 0, count() - 1);
    int result = kStillOpen;
    while (result == kStillOpen) {
      scroll_to_bar();
      draw();
      const UserInput input = platform_.keyboard.read_input();
      result = handle(input);
    }
    kit.close_window();
    // Only Esc and a right press give this result from handle, so the error is the same for both.
    if (result == kPickListEnded) kit.set_last_error(KitError::EscapePressed);
    return result;
  }

 private:
  int count() const { return static_cast<int>(list_.items.size()); }

  // Moves the view no further than needed: with 5 rows, first_ 0 and bar_ 7, first_ becomes 3 and
  // the bar is on the bottom row.
  void scroll_to_bar() {
    if (bar_ < first_) first_ = bar_;
    if (bar_ >= first_ + rows_) first_ = bar_ - rows_ + 1;
  }

  void draw() {
    WindowKit& kit = platform_.kit;
    const int width = list_.right - list_.left + 1;
    for (int row = 0; row < rows_; ++row) {
      const int index = first_ + row;
      std::string line = index < count() ? list_.items[static_cast<std::size_t>(index)] : "";
      // Padding to the full width wipes the text drawn before and extends the bar; longer items
      // are cut.
      line.resize(static_cast<std::size_t>(width), ' ');
      kit.print_at(row, 0, index == bar_ ? list_.bar_attr : list_.item_attr, line);
    }
  }

  // The next item after the bar that begins with the character, wrapping.
  int starting_with(unsigned char ch) const {
    // The bar's own item is tried last, so typing a letter again steps through the items that
    // share it: from 2 of 5 the order is 3, 4, 0, 1, 2.
    for (int n = 1; n <= count(); ++n) {
      const int index = (bar_ + n) % count();
      const std::string& item = list_.items[static_cast<std::size_t>(index)];
      if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(ch))
        return index;
    }
    return bar_;
  }

  int item_at(int row, int col) const {
    // Takes screen cells; without a border the window's corners are item cells too. Blank rows
    // below the last item give -1.
    if (col < list_.left || col > list_.right || row < list_.top || row > list_.bottom) return -1;
    const int index = first_ + row - list_.top;
    return index < count() ? index : -1;
  }

  // kStillOpen while the list goes on; otherwise its result.
  int handle(const UserInput& input) {
    if (input.kind != UserInput::Kind::Key) {
      if (input.kind == UserInput::Kind::Press && input.button == MouseDriver::kRight) return kPickListEnded;
      const int index = item_at(input.row, input.col);
      if (index < 0) return kStillOpen;
      bar_ = index;
      // Movement only carries the bar along, while a press also chooses the item.
      return input.kind == UserInput::Kind::Press ? index : kStillOpen;
    }
    switch (input.key) {
      case keys::kEsc:
        return kPickListEnded;
      case keys::kEnter:
        return bar_;
      case keys::kUp:
        bar_ = std::max(0, bar_ - 1);
        return kStillOpen;
      case keys::kDown:
        bar_ = std::min(count() - 1, bar_ + 1);
        return kStillOpen;
      case keys::kHome:
        bar_ = 0;
        return kStillOpen;
      case keys::kEnd:
        bar_ = count() - 1;
        return kStillOpen;
      case keys::kPgUp:
        bar_ = std::max(0, bar_ - rows_);
        return kStillOpen;
      case keys::kPgDn:
        bar_ = std::min(count() - 1, bar_ + rows_);
        return kStillOpen;
      default:
        break;
    }
    const unsigned char ch = keys::char_of(input.key);
    if (std::isprint(ch)) bar_ = starting_with(ch);
    return kStillOpen;
  }

  KitPlatform& platform_;
  const PickList& list_;
  int rows_ = 1;
  int first_ = 0;
  int bar_ = 0;
};

}  // namespace

int run_pick_list(KitPlatform& platform, const PickList& list) { return PickListRun(platform, list).run(); }

}  // namespace zk
