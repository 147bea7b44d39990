/*
 * Prints help text while carrying out the tabs and ESC commands in it. The scanner gathers plain
 * bytes and hands them to the kit in one run whenever a control sequence interrupts them, then
 * lets the command act on the window. Attribute and cursor live in the window, so a command's
 * effect lasts beyond the call.
 */
#include "platform/help/help_text_printer.h"

#include <cstdint>
#include <string>

#include "platform/help/format/help_file_format.h"

namespace zk {
namespace {

constexpr Attribute kIntensity = 0x08;
constexpr Attribute kForeground = 0x07;
constexpr Attribute kBackground = 0x70;

// To the next column that is a multiple of 8, or the next row from the
// right edge.
void tab(WindowKit& kit) {
  // From column 5 or 0 this is 8, from 8 it is 16. In a window 62 columns wide, column 57 gives
  // 64, which is past the edge, so a new row starts.
  const int next = (kit.cursor_col() / 8 + 1) * 8;
  if (next < kit.inside_cols()) {
    static_cast<void>(kit.set_cursor(kit.cursor_row(), next));
  } else {
    kit.print("\n");
  }
}

void clear_rest_of_row(WindowKit& kit, int row, int col) {
  static_cast<void>(kit.print_at(row, col, kit.text_attr(), std::string(kit.inside_cols() - col, ' ')));
}

void clear(WindowKit& kit, char what) {
  const int row = kit.cursor_row();
  switch (what) {
    case 'L':
      clear_rest_of_row(kit, row, kit.cursor_col());
      break;
    // S clears from the cursor to the window's end: the rest of this row, then each row below in
    // full.
    case 'S':
      clear_rest_of_row(kit, row, kit.cursor_col());
      for (int r = row + 1; r < kit.inside_rows(); ++r) clear_rest_of_row(kit, r, 0);
      break;
    case 'W':
      static_cast<void>(kit.clear_window(kit.text_attr()));
      break;
    default:
      break;
  }
}

// The arguments are read unchecked, so the caller must pass as many bytes as the command takes.
void run_command(WindowKit& kit, char command, std::string_view arguments) {
  const Attribute attr = kit.text_attr();
  const auto argument = [&](std::size_t i) { return static_cast<std::uint8_t>(arguments[i]); };
  switch (command) {
    case '+':
      kit.set_text_attr(static_cast<Attribute>(attr + 1));
      break;
    case '-':
      kit.set_text_attr(static_cast<Attribute>(attr - 1));
      break;
    case 'A':
      kit.set_text_attr(argument(0));
      break;
    case 'B':
      // Only the background bits come from the argument: 0x1F with 0x4E becomes 0x4F.
      kit.set_text_attr(static_cast<Attribute>((attr & ~kBackground) | (argument(0) & kBackground)));
      break;
    case 'F':
      kit.set_text_attr(static_cast<Attribute>((attr & ~kForeground) | (argument(0) & kForeground)));
      break;
    case 'I':
      kit.set_text_attr(attr ^ kIntensity);
      break;
    case 'L':
      kit.set_text_attr(attr ^ kBlink);
      break;
    case 'X':
      // Swaps foreground and background while brightness and blinking stay put: 0x1E becomes 0x69.
      kit.set_text_attr(static_cast<Attribute>((attr & (kIntensity | kBlink)) | (attr & kForeground) << 4 |
                                               (attr & kBackground) >> 4));
      break;
    case 'C':
      static_cast<void>(kit.set_cursor(kit.cursor_row(), argument(0)));
      break;
    case 'R':
      static_cast<void>(kit.set_cursor(argument(0), kit.cursor_col()));
      break;
    case 'D':
      // The first byte is the character and the second the count, so at most 255 are printed.
      kit.print(std::string(argument(1), arguments[0]));
      break;
    case 'E':
      clear(kit, arguments[0]);
      break;
    default:
      break;
  }
}

}  // namespace

void print_help_text(WindowKit& kit, std::string_view text) {
  // Commands may not reach into a final line feed. An ESC A directly before it lacks its argument,
  // so the scan jumps to the line feed, which is still printed.
  const std::size_t end = text.ends_with('\n') ? text.size() - 1 : text.size();
  std::size_t plain = 0;  // where the bytes not yet printed begin
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch != '\t' && ch != help_file::kEscape) {
      ++i;
      continue;
    }
    // The text before a control sequence must be out first, since the command changes the
    // attribute or cursor it is printed with.
    kit.print(text.substr(plain, i - plain));
    if (ch == '\t') {
      tab(kit);
      ++i;
    } else if (i + 1 >= end) {
      i = end;
    } else {
      const char command = text[i + 1];
      const int count = help_file::command_arguments(command);
      if (count < 0) {
        i += 2;
      } else if (i + 2 + static_cast<std::size_t>(count) > end) {
        i = end;
      } else {
        run_command(kit, command, text.substr(i + 2, static_cast<std::size_t>(count)));
        i += 2 + static_cast<std::size_t>(count);
      }
    }
    plain = i;
  }
  kit.print(text.substr(plain));
}

}  // namespace zk
