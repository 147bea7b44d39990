#pragma once
// The text-window kit: overlapping windows on the virtual 80x25 screen, each
// saving the cells beneath it, and output into the active (topmost) window.
// Operations report failure by their result and leave the reason in
// last_error(), as the program's callers expect.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/kit/kit_errors.h"
#include "platform/terminal/box_chars.h"
#include "platform/terminal/screen_image.h"
#include "platform/terminal/terminal.h"

namespace zk {

using WindowHandle = int;  // 0 means no window

enum class TitleAlign { Left, Centre };
enum class BorderEdge { Top, Bottom };

class WindowKit {
 public:
  explicit WindowKit(Terminal& terminal);

  // --- windows -----------------------------------------------------------
  // Opens a window by its outer corners (screen positions, border included)
  // and makes it active. 0 on failure.
  [[nodiscard]] WindowHandle open_window(int top, int left, int bottom, int right, BorderStyle border,
                                         Attribute border_attr, Attribute inside_attr);
  // Closes the active window; the cells beneath come back.
  bool close_window();
  void close_all_windows();
  WindowHandle active_window() const;
  // Hides the active window (its cells are kept) and shows it again.
  [[nodiscard]] bool hide_window();
  [[nodiscard]] bool show_window(WindowHandle handle);
  // Moves the active window with its contents to a new top-left corner.
  [[nodiscard]] bool move_window(int top, int left);
  // Moves the active window's bottom-right corner.
  [[nodiscard]] bool resize_window(int bottom, int right);
  // Draws the border and the inside again in new attributes.
  [[nodiscard]] bool repaint_window(Attribute border_attr, Attribute inside_attr);
  // Gives the active window a shadow: the two columns right of it from its
  // second row down, and the row below it from its third column to two past
  // its right edge take the attribute (their characters and blink stay).
  bool add_shadow(Attribute attr);
  bool set_title(std::string_view title, TitleAlign align, Attribute attr);
  // Text on the top or bottom border from a column of the window (counted
  // from its left edge); nothing is written when it does not fit.
  bool border_text(BorderEdge edge, int col, std::string_view text, Attribute attr);
  bool clear_window(Attribute attr);

  // Size of the active window's inside.
  int inside_rows() const;
  int inside_cols() const;

  // --- output in the active window (positions inside the border) -------
  bool set_cursor(int row, int col);
  int cursor_row() const;
  int cursor_col() const;
  void set_text_attr(Attribute attr);
  Attribute text_attr() const;
  // Writes at the cursor in the text attribute: \n is carriage return and
  // line feed, \r and \b move the cursor, \a sounds the bell; text wraps at
  // the right edge and the inside scrolls up at the bottom.
  void print(std::string_view text);
  // Writes the bytes as they are at a position, without moving the cursor;
  // text beyond the right edge is cut.
  bool print_at(int row, int col, Attribute attr, std::string_view text);
  bool print_centred(int row, Attribute attr, std::string_view text);
  // A line of line style 0 to 3 that joins the lines and borders it meets.
  bool horizontal_line(int row, int col, int length, BorderStyle style, Attribute attr);
  bool vertical_line(int row, int col, int length, BorderStyle style, Attribute attr);
  bool box(int top, int left, int bottom, int right, BorderStyle style, Attribute attr);

  // --- the whole screen --------------------------------------------------
  void print_absolute(int row, int col, Attribute attr, std::string_view text);
  ScreenImage save_screen() const;
  void restore_screen(const ScreenImage& image);
  void clear_screen(Attribute attr);
  const ScreenImage& screen() const { return screen_; }

  // --- text cursor ---------------------------------------------------------
  void hide_text_cursor();
  void show_text_cursor();
  [[nodiscard]] bool text_cursor_visible() const { return cursor_visible_; }
  // Cursor shape as start and end scan lines (0 to 7); one that starts
  // above line 4 shows as a block.
  void set_cursor_shape(int start_line, int end_line);
  int cursor_shape_start() const { return shape_start_; }
  int cursor_shape_end() const { return shape_end_; }

  // --- terminal ------------------------------------------------------------
  // Shows the screen as it is now; called before every wait. While a
  // command's output is on the terminal (shell mode) it stays there until
  // the screen changes; then everything is drawn anew.
  void present();
  // Shows what changed on the screen over a command's output, leaving the
  // rest of that output in view (a prompt below it, say).
  void present_over_output();
  void bell();
  // Hands the terminal to line output (a command running, console text)
  // until the screen is presented again; the output shows in the colours
  // of the cell at the cursor.
  void enter_shell_mode();
  [[nodiscard]] bool in_shell_mode() const { return in_shell_mode_; }
  // Text for standard output outside the screen, in shell mode.
  void console_write(std::string_view text);
  Terminal& terminal() { return terminal_; }

  KitError last_error() const { return last_error_; }
  void set_last_error(KitError error) { last_error_ = error; }

 private:
  struct Shadow {
    int row, col;
    Attribute saved;
  };
  struct Window {
    WindowHandle handle = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    BorderStyle border_style = BorderStyle::None;
    Attribute border_attr = 0, inside_attr = 0, text_attr = 0;
    int cursor_row = 0, cursor_col = 0;
    std::vector<Cell> beneath;   // the cells under the window
    std::vector<Cell> contents;  // the window's own cells while hidden
    std::vector<Shadow> shadow;  // attributes under the shadow
    Attribute shadow_attr = 0;
    bool has_shadow = false;

    bool bordered() const { return border_style != BorderStyle::None; }
    int inner_top() const { return bordered() ? top + 1 : top; }
    int inner_left() const { return bordered() ? left + 1 : left; }
    int inner_bottom() const { return bordered() ? bottom - 1 : bottom; }
    int inner_right() const { return bordered() ? right - 1 : right; }
    int rows() const { return inner_bottom() - inner_top() + 1; }
    int cols() const { return inner_right() - inner_left() + 1; }
  };

  Window* active();
  const Window* active() const;
  bool fail(KitError error);
  std::vector<Cell> grab(int top, int left, int bottom, int right) const;
  void put(int top, int left, int bottom, int right, const std::vector<Cell>& cells);
  void draw_frame(const Window& w);
  void fill_inside(const Window& w, Attribute attr);
  void cast_shadow(Window& w);
  void lift_shadow(Window& w);
  // Takes the window off the screen (shadow and all), keeping its cells.
  void take_off_screen(Window& w);
  // Puts a window taken off the screen back on at its position.
  void put_on_screen(Window& w);
  void put_char_at_cursor(std::uint8_t ch);
  void line_feed();
  bool line(int row, int col, int length, BorderStyle style, Attribute attr, bool horizontal);
  bool is_in_window(const Window& w, int row, int col) const;
  Arms reciprocated_arms(int row, int col, const Arms& arms) const;

  Terminal& terminal_;
  ScreenImage screen_;
  std::vector<Window> windows_;  // the visible ones, the active one last
  std::vector<Window> hidden_;
  WindowHandle next_handle_ = 1;
  KitError last_error_ = KitError::None;
  bool cursor_visible_ = true;
  int shape_start_ = 6, shape_end_ = 7;
  bool in_shell_mode_ = false;
  // The terminal holds output the screen does not know of.
  bool terminal_dirty_ = false;
  bool presented_ = false;
  ScreenImage shown_;
  CursorState shown_cursor_;
  CursorState cursor_state() const;
};

}  // namespace zk
