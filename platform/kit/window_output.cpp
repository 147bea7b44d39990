// Output into the active window: the cursor, printing, lines and boxes.

#include "platform/kit/window_kit.h"

namespace zk {

// Writes text and line characters straight into the screen image, at positions counted from the
// active window's first inside cell. print() moves the window's cursor and uses
// put_char_at_cursor() and line_feed() to wrap and scroll, while print_at(), the lines and the box
// take a position of their own and leave the cursor alone. Lines study the characters around them
// and join what they meet; a box simply overwrites. A starting position outside the window is
// refused, with the reason in the last error.
bool WindowKit::set_cursor(int row, int col) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  if (row < 0 || col < 0 || row >= w->rows() || col >= w->cols()) {
    return fail(KitError::InvalidCoordinates);
  }
  w->cursor_row = row;
  w->cursor_col = col;
  return true;
}

int WindowKit::cursor_row() const {
  const Window* w = active();
  return w ? w->cursor_row : 0;
}

int WindowKit::cursor_col() const {
  const Window* w = active();
  return w ? w->cursor_col : 0;
}

// Affects only what print() writes later and the blank rows that scrolling brings in; cells
// already drawn keep their colours.
void WindowKit::set_text_attr(Attribute attr) {
  if (Window* w = active()) w->text_attr = attr;
}

Attribute WindowKit::text_attr() const {
  const Window* w = active();
  return w ? w->text_attr : 7;
}

// Needs an active window, which print() has checked before it gets here. The column is left to the
// caller.
void WindowKit::line_feed() {
  Window& w = *active();
  if (w.cursor_row + 1 < w.rows()) {
    ++w.cursor_row;
    return;
  }
  // Scroll the inside up one row; the new bottom row is blank.
  for (int r = w.inner_top(); r < w.inner_bottom(); ++r) {
    for (int c = w.inner_left(); c <= w.inner_right(); ++c) screen_.at(r, c) = screen_.at(r + 1, c);
  }
  // In an inside of one row the loop above does nothing, and the row is just blanked.
  for (int c = w.inner_left(); c <= w.inner_right(); ++c) {
    screen_.at(w.inner_bottom(), c) = {' ', w.text_attr};
  }
}

void WindowKit::put_char_at_cursor(std::uint8_t ch) {
  Window& w = *active();
  screen_.at(w.inner_top() + w.cursor_row, w.inner_left() + w.cursor_col) = {ch, w.text_attr};
  // Wraps as soon as the last column is filled, so the cursor stays on a valid cell. Ten
  // characters in a row of ten leave it at the start of the next row, and on the bottom row they
  // scroll the inside.
  if (++w.cursor_col >= w.cols()) {
    w.cursor_col = 0;
    line_feed();
  }
}

void WindowKit::print(std::string_view text) {
  Window* w = active();
  if (!w) {
    fail(KitError::NoActiveWindow);
    return;
  }
  for (unsigned char ch : text) {
    switch (ch) {
      case '\n':
        w->cursor_col = 0;
        line_feed();
        break;
      case '\r':
        w->cursor_col = 0;
        break;
      case '\b':
        // Only steps back; the character stays, and column 0 stops it.
        if (w->cursor_col > 0) --w->cursor_col;
        break;
      case '\a':
        bell();
        break;
      case '\t':
        // Writes at least one blank: from column 3 five blanks lead to column 8, and from column 8
        // eight lead to 16. A wrap to column 0 ends the tab as well.
        do {
          put_char_at_cursor(' ');
        } while (w->cursor_col % 8 != 0);
        break;
      default:
        put_char_at_cursor(ch);
        break;
    }
  }
}

bool WindowKit::print_at(int row, int col, Attribute attr, std::string_view text) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  if (row < 0 || col < 0 || row >= w->rows() || col >= w->cols()) {
    return fail(KitError::InvalidCoordinates);
  }
  // With 20 columns, text of eight from column 15 is cut to five characters.
  const int room = w->cols() - col;
  const int count = std::min(room, static_cast<int>(text.size()));
  for (int i = 0; i < count; ++i) {
    screen_.at(w->inner_top() + row, w->inner_left() + col + i) = {
        static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr};
  }
  return true;
}

bool WindowKit::print_centred(int row, Attribute attr, std::string_view text) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  const int length = static_cast<int>(text.size());
  // Text that is too long is refused here, since the halved difference would give a negative
  // column. The row is left to print_at() to check.
  if (length > w->cols()) return fail(KitError::StringTooLong);
  return print_at(row, (w->cols() - length) / 2, attr, text);
}

// Uses the outer corners, so the border counts as part of the window and lines can join it.
bool WindowKit::is_in_window(const Window& w, int row, int col) const {
  return row >= w.top && row <= w.bottom && col >= w.left && col <= w.right;
}

// The arms of the line character at a cell that its neighbours answer with
// an arm of their own; an arm that leads nowhere is the end of a line drawn
// as a straight piece.
Arms WindowKit::reciprocated_arms(int row, int col, const Arms& arms) const {
  // The neighbour answers when its character has an arm pointing back at this cell; a position off
  // the screen does not.
  auto answers = [&](int r, int c, LineWeight Arms::*toward_us) {
    if (!ScreenImage::contains(r, c)) return false;
    const auto other = arms_of(screen_.at(r, c).ch);
    return other && (*other).*toward_us != LineWeight::None;
  };
  // Without this, a vertical line crossing the last cell of a horizontal one would keep an arm on
  // the empty side and become a cross instead of a tee.
  Arms kept = arms;
  if (!answers(row - 1, col, &Arms::down)) kept.up = LineWeight::None;
  if (!answers(row + 1, col, &Arms::up)) kept.down = LineWeight::None;
  if (!answers(row, col - 1, &Arms::right)) kept.left = LineWeight::None;
  if (!answers(row, col + 1, &Arms::left)) kept.right = LineWeight::None;
  return kept;
}

bool WindowKit::line(int row, int col, int length, BorderStyle style, Attribute attr, bool horizontal) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  const auto weights = line_style_weights(style);
  if (!weights) return fail(KitError::InvalidBoxType);
  // The end cell is included: row 3 with length 4 ends in row 6.
  const int end_row = horizontal ? row : row + length - 1;
  const int end_col = horizontal ? col + length - 1 : col;
  if (length < 1 || row < 0 || col < 0 || end_row >= w->rows() || end_col >= w->cols()) {
    return fail(KitError::InvalidCoordinates);
  }
  const LineWeight along = horizontal ? weights->horizontal : weights->vertical;
  // Pointers to the arms let one loop draw both directions; backward and forward run along the
  // line, the two sides across it.
  LineWeight Arms::*backward = horizontal ? &Arms::left : &Arms::up;
  LineWeight Arms::*forward = horizontal ? &Arms::right : &Arms::down;
  LineWeight Arms::*side_a = horizontal ? &Arms::up : &Arms::left;
  LineWeight Arms::*side_b = horizontal ? &Arms::down : &Arms::right;
  const int dr = horizontal ? 0 : 1;
  const int dc = horizontal ? 1 : 0;
  const LineWeight across = horizontal ? weights->vertical : weights->horizontal;

  for (int i = 0; i < length; ++i) {
    const int r = w->inner_top() + row + dr * i;
    const int c = w->inner_left() + col + dc * i;
    Arms arms;
    if (const auto existing = arms_of(screen_.at(r, c).ch)) {
      // Arms kept from the old character turn a crossing into a junction instead of cutting the
      // other line.
      arms = reciprocated_arms(r, c, *existing);
    }
    // Outward arms at the two ends are not set here; they come only from the old character or from
    // a join.
    if (i > 0) arms.*backward = along;
    if (i < length - 1) arms.*forward = along;
    // At its ends the line joins any line or border it runs into.
    auto join_end = [&](int nr, int nc, LineWeight Arms::*ours, LineWeight Arms::*theirs) {
      if (!is_in_window(*w, nr, nc)) return;
      // A reference, because the neighbour's character changes too: a border beside the first cell
      // gains an arm towards the line. Its attribute stays.
      Cell& next = screen_.at(nr, nc);
      auto next_arms = arms_of(next.ch);
      if (!next_arms) return;
      arms.*ours = along;
      Arms& joined = *next_arms;
      joined.*theirs = along;
      // The neighbour keeps the weight of its own line across ours.
      next.ch =
          horizontal
              ? char_for_arms(joined, along, joined.up != LineWeight::None ? joined.up : joined.down)
              : char_for_arms(joined, joined.left != LineWeight::None ? joined.left : joined.right, along);
    };
    if (i == 0) join_end(r - dr, c - dc, backward, forward);
    if (i == length - 1) join_end(r + dr, c + dc, forward, backward);
    // Lines that end against this one from the side join it.
    auto join_side = [&](int nr, int nc, LineWeight Arms::*ours, LineWeight Arms::*theirs) {
      if (!is_in_window(*w, nr, nc)) return;
      const auto side = arms_of(screen_.at(nr, nc).ch);
      // The arm takes the neighbour's own weight. A line running alongside has no arm towards this
      // one and is left unjoined.
      if (side && (*side).*theirs != LineWeight::None) arms.*ours = (*side).*theirs;
    };
    join_side(r - dc, c - dr, side_a, side_b);
    join_side(r + dc, c + dr, side_b, side_a);
    screen_.at(r, c) = {horizontal ? char_for_arms(arms, along, across) : char_for_arms(arms, across, along),
                        attr};
  }
  return true;
}

bool WindowKit::horizontal_line(int row, int col, int length, BorderStyle style, Attribute attr) {
  return line(row, col, length, style, attr, true);
}

bool WindowKit::vertical_line(int row, int col, int length, BorderStyle style, Attribute attr) {
  return line(row, col, length, style, attr, false);
}

bool WindowKit::box(int top, int left, int bottom, int right, BorderStyle style, Attribute attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  const auto chars = border_chars(style);
  if (!chars) return fail(KitError::InvalidBoxType);
  // The smallest box is two by two, just its corners; the loops for the edges then do nothing.
  if (top < 0 || left < 0 || bottom >= w->rows() || right >= w->cols() || bottom - top < 1 ||
      right - left < 1) {
    return fail(KitError::InvalidCoordinates);
  }
  auto at = [&](int r, int c) -> Cell& { return screen_.at(w->inner_top() + r, w->inner_left() + c); };
  at(top, left) = {chars->top_left, attr};
  at(top, right) = {chars->top_right, attr};
  at(bottom, left) = {chars->bottom_left, attr};
  at(bottom, right) = {chars->bottom_right, attr};
  for (int c = left + 1; c < right; ++c) {
    at(top, c) = {chars->top, attr};
    at(bottom, c) = {chars->bottom, attr};
  }
  for (int r = top + 1; r < bottom; ++r) {
    at(r, left) = {chars->left, attr};
    at(r, right) = {chars->right, attr};
  }
  return true;
}

}  // namespace zk
