// Window management of the kit: opening, closing, hiding, moving and
// decorating windows. Output into windows is in window_output.cpp.

#include "platform/kit/window_kit.h"

#include <algorithm>

namespace zk {
namespace {

// Generous for a program whose deepest stack is about ten windows; a
// runaway caller gets an error instead of eating memory.
constexpr std::size_t kMaxWindows = 64;

}  // namespace

// Keeps a stack of text windows on one shared screen image and hands that image to the terminal on
// request. A visible window has no surface of its own: its cells live in the image, and it holds a
// copy of the cells it covers, which go back when it closes, hides or moves. That copy is right
// only for the topmost window, so closing, hiding, moving and resizing act on the last entry of
// the list, and a window shown again comes back on top. Drawing reaches the terminal only through
// present() or present_over_output().
WindowKit::WindowKit(Terminal& terminal) : terminal_(terminal) {}

// The pointer leads into the vector, so it goes stale once a window is pushed or popped; finish
// with it before changing the list.
WindowKit::Window* WindowKit::active() { return windows_.empty() ? nullptr : &windows_.back(); }
const WindowKit::Window* WindowKit::active() const { return windows_.empty() ? nullptr : &windows_.back(); }

// The constant false lets a caller record the reason and return failure in one statement.
bool WindowKit::fail(KitError error) {
  last_error_ = error;
  return false;
}

// Both corners are included and cells run row by row: rows 2 to 4 and columns 3 to 7 give 3 * 5 =
// 15 cells. put() reads them back in this same order.
std::vector<Cell> WindowKit::grab(int top, int left, int bottom, int right) const {
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) cells.push_back(screen_.at(r, c));
  }
  return cells;
}

// The cells must come from a rectangle of the same size, since the index only counts up and is not
// checked against the vector.
void WindowKit::put(int top, int left, int bottom, int right, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) screen_.at(r, c) = cells[i++];
  }
}

// Without border characters for the style nothing is drawn, which is how a window with no border
// passes through here unharmed.
void WindowKit::draw_frame(const Window& w) {
  const auto chars = border_chars(w.border_style);
  if (!chars) return;
  const Attribute a = w.border_attr;
  screen_.at(w.top, w.left) = {chars->top_left, a};
  screen_.at(w.top, w.right) = {chars->top_right, a};
  screen_.at(w.bottom, w.left) = {chars->bottom_left, a};
  screen_.at(w.bottom, w.right) = {chars->bottom_right, a};
  for (int c = w.left + 1; c < w.right; ++c) {
    screen_.at(w.top, c) = {chars->top, a};
    screen_.at(w.bottom, c) = {chars->bottom, a};
  }
  for (int r = w.top + 1; r < w.bottom; ++r) {
    screen_.at(r, w.left) = {chars->left, a};
    screen_.at(r, w.right) = {chars->right, a};
  }
}

void WindowKit::fill_inside(const Window& w, Attribute attr) {
  for (int r = w.inner_top(); r <= w.inner_bottom(); ++r) {
    for (int c = w.inner_left(); c <= w.inner_right(); ++c) screen_.at(r, c) = {' ', attr};
  }
}

WindowHandle WindowKit::open_window(int top, int left, int bottom, int right, BorderStyle border_style,
                                    Attribute border_attr, Attribute inside_attr) {
  if (border_style != BorderStyle::None && !border_chars(border_style)) {
    // The comma expression records the error and then gives 0, the handle that means no window.
    return fail(KitError::InvalidBoxType), 0;
  }
  // A border needs an inside of at least one cell: rows 5 to 7 leave row 6 between the edges.
  // Without a border a single cell is enough.
  const int min_extent = border_style == BorderStyle::None ? 0 : 2;
  if (!ScreenImage::contains(top, left) || !ScreenImage::contains(bottom, right) ||
      bottom - top < min_extent || right - left < min_extent) {
    return fail(KitError::InvalidCoordinates), 0;
  }
  // Hidden windows count too, since they still hold their saved cells.
  if (windows_.size() + hidden_.size() >= kMaxWindows) {
    return fail(KitError::MemoryAllocation), 0;
  }
  Window w;
  // Handles count up from 1 and closing a window does not give its handle back, so 0 stays free to
  // mean failure.
  w.handle = next_handle_++;
  w.top = top;
  w.left = left;
  w.bottom = bottom;
  w.right = right;
  w.border_style = border_style;
  w.border_attr = border_attr;
  w.inside_attr = inside_attr;
  w.text_attr = inside_attr;
  // This must come before the frame and the inside are drawn, or closing would bring back the
  // window's own cells.
  w.beneath = grab(top, left, bottom, right);
  draw_frame(w);
  fill_inside(w, inside_attr);
  windows_.push_back(std::move(w));
  last_error_ = KitError::None;
  // The local window has been moved from, so the handle is read from the stored one.
  return windows_.back().handle;
}

void WindowKit::cast_shadow(Window& w) {
  w.shadow.clear();
  auto shade = [&](int r, int c) {
    if (!ScreenImage::contains(r, c)) return;
    Cell& cell = screen_.at(r, c);
    w.shadow.push_back({r, c, cell.attr});
    // The low seven bits come from the shadow and the blink bit from the cell: shadow 0x08 over a
    // cell of 0x9F gives 0x88.
    cell.attr = static_cast<Attribute>((w.shadow_attr & 0x7F) | (cell.attr & 0x80));
  };
  for (int r = w.top + 1; r <= w.bottom; ++r) {
    shade(r, w.right + 1);
    shade(r, w.right + 2);
  }
  // This row also takes in the corner below the two side columns. Parts of a shadow that fall off
  // the screen are skipped in shade() and leave no record.
  for (int c = w.left + 2; c <= w.right + 2; ++c) shade(w.bottom + 1, c);
}

void WindowKit::lift_shadow(Window& w) {
  // Put back in reverse so a cell shaded twice ends with its first value.
  for (auto it = w.shadow.rbegin(); it != w.shadow.rend(); ++it) {
    screen_.at(it->row, it->col).attr = it->saved;
  }
  w.shadow.clear();
}

// Works from the window's present corners, so a caller that moves or resizes it must change them
// afterwards.
void WindowKit::take_off_screen(Window& w) {
  w.contents = grab(w.top, w.left, w.bottom, w.right);
  if (w.has_shadow) lift_shadow(w);
  put(w.top, w.left, w.bottom, w.right, w.beneath);
}

void WindowKit::put_on_screen(Window& w) {
  // The covered cells are taken afresh, because the screen may have changed while the window was
  // off it or its position may be new.
  w.beneath = grab(w.top, w.left, w.bottom, w.right);
  put(w.top, w.left, w.bottom, w.right, w.contents);
  w.contents.clear();
  if (w.has_shadow) cast_shadow(w);
}

bool WindowKit::close_window() {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  if (w->has_shadow) lift_shadow(*w);
  put(w->top, w->left, w->bottom, w->right, w->beneath);
  windows_.pop_back();
  last_error_ = KitError::None;
  return true;
}

void WindowKit::close_all_windows() {
  while (!windows_.empty()) close_window();
  // Hidden windows need no drawing: the cells they covered went back when they were hidden.
  hidden_.clear();
}

WindowHandle WindowKit::active_window() const {
  const Window* w = active();
  return w ? w->handle : 0;
}

bool WindowKit::hide_window() {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  take_off_screen(*w);
  // The window is moved out before the pop, which destroys the entry that w points to.
  hidden_.push_back(std::move(*w));
  windows_.pop_back();
  return true;
}

// The window becomes the active one whatever its place was before. To rebuild a stack that was
// hidden from the top down, show the windows in the opposite order.
bool WindowKit::show_window(WindowHandle handle) {
  if (hidden_.empty()) return fail(KitError::NoHiddenWindows);
  auto it = std::find_if(hidden_.begin(), hidden_.end(), [&](const Window& w) { return w.handle == handle; });
  if (it == hidden_.end()) return fail(KitError::WindowNotHidden);
  Window w = std::move(*it);
  hidden_.erase(it);
  put_on_screen(w);
  windows_.push_back(std::move(w));
  return true;
}

bool WindowKit::move_window(int top, int left) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  // The size stays the same, so the far corner moves by as much as the near one. Both are checked
  // before anything is drawn, and a refused move leaves the window where it was.
  const int bottom = top + (w->bottom - w->top);
  const int right = left + (w->right - w->left);
  if (!ScreenImage::contains(top, left) || !ScreenImage::contains(bottom, right)) {
    return fail(KitError::InvalidCoordinates);
  }
  take_off_screen(*w);
  w->top = top;
  w->left = left;
  w->bottom = bottom;
  w->right = right;
  put_on_screen(*w);
  return true;
}

bool WindowKit::resize_window(int bottom, int right) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  const int min_extent = w->bordered() ? 2 : 0;
  if (!ScreenImage::contains(bottom, right) || bottom - w->top < min_extent || right - w->left < min_extent) {
    return fail(KitError::InvalidCoordinates);
  }
  // Keep what the inside shows, as far as it still fits.
  const int old_rows = w->rows(), old_cols = w->cols();
  // Taken while the window is still on screen and has its old corners; the copy that
  // take_off_screen() makes includes the border and is not used here.
  std::vector<Cell> inside = grab(w->inner_top(), w->inner_left(), w->inner_bottom(), w->inner_right());
  take_off_screen(*w);
  w->bottom = bottom;
  w->right = right;
  // The new rectangle may cover other cells than the old one, so what lies beneath is read again
  // after the old cells are back.
  w->beneath = grab(w->top, w->left, w->bottom, w->right);
  w->contents.clear();
  draw_frame(*w);
  fill_inside(*w, w->inside_attr);
  for (int r = 0; r < std::min(old_rows, w->rows()); ++r) {
    for (int c = 0; c < std::min(old_cols, w->cols()); ++c) {
      // The saved cells are indexed by the old width, not the new one: with 20 old columns, row 2,
      // column 3 is cell 43.
      screen_.at(w->inner_top() + r, w->inner_left() + c) =
          inside[static_cast<std::size_t>(r * old_cols + c)];
    }
  }
  // Keeps the cursor inside a smaller window: column 19 becomes column 9 when ten columns are
  // left.
  w->cursor_row = std::min(w->cursor_row, w->rows() - 1);
  w->cursor_col = std::min(w->cursor_col, w->cols() - 1);
  if (w->has_shadow) cast_shadow(*w);
  return true;
}

// Changes attributes only, so text, lines and titles keep their characters. All inside cells end
// in the one attribute, whatever colours they had.
bool WindowKit::repaint_window(Attribute border_attr, Attribute inside_attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  w->border_attr = border_attr;
  if (w->bordered()) {
    for (int c = w->left; c <= w->right; ++c) {
      screen_.at(w->top, c).attr = border_attr;
      screen_.at(w->bottom, c).attr = border_attr;
    }
    for (int r = w->top; r <= w->bottom; ++r) {
      screen_.at(r, w->left).attr = border_attr;
      screen_.at(r, w->right).attr = border_attr;
    }
  }
  for (int r = w->inner_top(); r <= w->inner_bottom(); ++r) {
    for (int c = w->inner_left(); c <= w->inner_right(); ++c) screen_.at(r, c).attr = inside_attr;
  }
  // Later resizing fills with this attribute, and print() goes on in it.
  w->inside_attr = inside_attr;
  w->text_attr = inside_attr;
  return true;
}

bool WindowKit::add_shadow(Attribute attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  // An old shadow comes off first; otherwise the new one would save the shaded attributes as if
  // they were the originals.
  if (w->has_shadow) lift_shadow(*w);
  w->has_shadow = true;
  w->shadow_attr = attr;
  cast_shadow(*w);
  return true;
}

bool WindowKit::set_title(std::string_view title, TitleAlign align, Attribute attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  if (!w->bordered()) return fail(KitError::NoBorder);
  const int room = w->right - w->left - 1;
  if (static_cast<int>(title.size()) > room) return fail(KitError::StringTooLong);
  // Column 0 is the corner, hence the 1. With edges at 10 and 30 there is room for 19; a title of
  // 4 starts at 1 + 15 / 2 = 8, and the odd blank falls to its right.
  const int col = align == TitleAlign::Left ? 1 : 1 + (room - static_cast<int>(title.size())) / 2;
  return border_text(BorderEdge::Top, col, title, attr);
}

bool WindowKit::border_text(BorderEdge edge, int col, std::string_view text, Attribute attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  if (!w->bordered()) return fail(KitError::NoBorder);
  // The text must stay between the two corners.
  if (col < 1 || w->left + col + static_cast<int>(text.size()) > w->right) {
    return fail(KitError::StringTooLong);
  }
  const int row = edge == BorderEdge::Top ? w->top : w->bottom;
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen_.at(row, w->left + col + static_cast<int>(i)) = {static_cast<std::uint8_t>(text[i]), attr};
  }
  return true;
}

// The attribute is used for this fill only; the window's text attribute stays as it was.
bool WindowKit::clear_window(Attribute attr) {
  Window* w = active();
  if (!w) return fail(KitError::NoActiveWindow);
  fill_inside(*w, attr);
  w->cursor_row = w->cursor_col = 0;
  return true;
}

// With no window open the whole screen counts as the inside.
int WindowKit::inside_rows() const {
  const Window* w = active();
  return w ? w->rows() : kScreenRows;
}

int WindowKit::inside_cols() const {
  const Window* w = active();
  return w ? w->cols() : kScreenCols;
}

// --- the whole screen, the cursor and the terminal -----------------------

void WindowKit::print_absolute(int row, int col, Attribute attr, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (!ScreenImage::contains(row, c)) break;
    screen_.at(row, c) = {static_cast<std::uint8_t>(text[i]), attr};
  }
}

ScreenImage WindowKit::save_screen() const { return screen_; }

// Replaces the cells alone. The window list and the cells saved beneath each window stay, so the
// image should match the windows that are open now.
void WindowKit::restore_screen(const ScreenImage& image) { screen_ = image; }

void WindowKit::clear_screen(Attribute attr) {
  for (Cell& cell : screen_.cells) cell = {' ', attr};
}

void WindowKit::hide_text_cursor() { cursor_visible_ = false; }
void WindowKit::show_text_cursor() { cursor_visible_ = true; }

void WindowKit::set_cursor_shape(int start_line, int end_line) {
  shape_start_ = start_line;
  shape_end_ = end_line;
}

CursorState WindowKit::cursor_state() const {
  CursorState cursor;
  if (const Window* w = active()) {
    cursor.row = w->inner_top() + w->cursor_row;
    cursor.col = w->inner_left() + w->cursor_col;
  }
  cursor.visible = cursor_visible_;
  // A shape that starts in the upper half of the cell fills most of it.
  cursor.block = shape_start_ < 4;
  return cursor;
}

void WindowKit::present() {
  const CursorState cursor = cursor_state();
  // While nothing has changed the terminal is left alone, which keeps a command's output in view
  // in shell mode.
  const bool unchanged = presented_ && screen_ == shown_ && cursor == shown_cursor_;
  if (unchanged) return;
  if (in_shell_mode_) {
    terminal_.leave_shell_mode();
    in_shell_mode_ = false;
    // Line output has overwritten the terminal, so a full repaint must come before the next image.
    terminal_dirty_ = true;
  }
  if (terminal_dirty_) {
    terminal_.repaint_all();
    terminal_dirty_ = false;
  }
  terminal_.present(screen_, cursor);
  shown_ = screen_;
  shown_cursor_ = cursor;
  presented_ = true;
}

void WindowKit::present_over_output() {
  if (in_shell_mode_) {
    terminal_.leave_shell_mode();
    in_shell_mode_ = false;
    // The mark is set but not acted on here: the output stays in view, and the next present() that
    // finds a change repaints everything.
    terminal_dirty_ = true;
  }
  const CursorState cursor = cursor_state();
  terminal_.present(screen_, cursor);
  // Recording the image as shown keeps a following present() from wiping the output when nothing
  // has changed.
  shown_ = screen_;
  shown_cursor_ = cursor;
  presented_ = true;
}

void WindowKit::bell() { terminal_.bell(); }

void WindowKit::enter_shell_mode() {
  if (in_shell_mode_) return;
  // Output takes the colours of the cell where it starts, the colours its
  // screen was cleared to, as on the DOS console, where text keeps the
  // attributes of the cells it is written into. Where those would hide it
  // (the black screens of start-up and the screen blanker), it is light
  // grey on black.
  const CursorState cursor = cursor_state();
  Attribute attr =
      screen_.at(std::clamp(cursor.row, 0, kScreenRows - 1), std::clamp(cursor.col, 0, kScreenCols - 1)).attr;
  if ((attr & 0x0F) == ((attr >> 4) & 0x07)) attr = 0x07;
  terminal_.enter_shell_mode(attr);
  in_shell_mode_ = true;
}

void WindowKit::console_write(std::string_view text) {
  enter_shell_mode();
  terminal_.write_console(text);
}

}  // namespace zk
