#pragma once
// The screen file (SCRN1.OVL): a stored rectangle of screen cells. Four
// bytes give its top row, left column, bottom row and right column (0-based
// screen positions); its cells follow row by row from the top, each row from
// the left column, each cell a character byte (code page 437) and an
// attribute byte. There is no signature and no checksum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/screen_cell.h"

namespace zk {

constexpr const char* kScreenFileName = "SCRN1.OVL";

struct StoredScreen {
  // A bottom row above the top row (or a right column left of the left
  // column) makes an empty rectangle.
  int top = 0, left = 0, bottom = -1, right = -1;
  std::vector<Cell> cells;  // row by row

  bool empty() const { return bottom < top || right < left; }
  int width() const { return empty() ? 0 : right - left + 1; }
  int height() const { return empty() ? 0 : bottom - top + 1; }
  // Whether the rectangle has no cell outside the screen.
  bool on_screen() const { return empty() || (bottom < kScreenRows && right < kScreenCols); }
  // The screen position of cells[index].
  int row_of(std::size_t index) const { return top + static_cast<int>(index) / width(); }
  int col_of(std::size_t index) const { return left + static_cast<int>(index) % width(); }
};

enum class ScreenFileStatus {
  Complete,   // every cell of the rectangle was read
  Short,      // the file ends before its last cell
  OffScreen,  // the rectangle reaches beyond the screen: nothing is read
};

struct ScreenFileRead {
  ScreenFileStatus status = ScreenFileStatus::Complete;
  // The cells read, in file order. When the file ends inside a cell, that
  // cell is the last one, each missing byte read as 255.
  StoredScreen screen;
};

// Reads the bytes of a screen file. A file shorter than its four header
// bytes is short and gives no cells; bytes after the last cell are ignored.
ScreenFileRead parse_screen_file(std::string_view bytes);

// The bytes of a screen file holding the rectangle; its corners are screen
// positions and it has a cell for each of its own.
std::string format_screen_file(const StoredScreen& screen);

}  // namespace zk
