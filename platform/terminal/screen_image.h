#pragma once
// The virtual 80x25 text screen: one code page 437 character byte and one
// attribute byte per cell, exactly as the PC's video memory holds them.

#include <array>
#include <cstdint>

#include "platform/base/screen_cell.h"

namespace zk {

struct ScreenImage {
  std::array<Cell, kScreenRows * kScreenCols> cells{};

  Cell& at(int row, int col) { return cells[row * kScreenCols + col]; }
  const Cell& at(int row, int col) const { return cells[row * kScreenCols + col]; }
  static bool contains(int row, int col) {
    return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
  }
  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// Where the text cursor is and how it looks.
struct CursorState {
  int row = 0;
  int col = 0;
  bool visible = true;
  bool block = false;  // a full block rather than the usual underline
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

}  // namespace zk
