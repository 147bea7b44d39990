#pragma once
// Reading the headless screen as a user sees it: rows of CP437 text, and
// the attribute of a stretch of cells.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/screen_image.h"

namespace zk::test {

inline std::string row_text(const ScreenImage& screen, int row, int col = 0, int length = kScreenCols) {
  std::string out;
  for (int c = col; c < col + length && c < kScreenCols; ++c) out += static_cast<char>(screen.at(row, c).ch);
  return out;
}

// Checks that text stands at (row, col) in one attribute.
inline testing::AssertionResult shows(const ScreenImage& screen, int row, int col, const std::string& text,
                                      Attribute attr) {
  const std::string got = row_text(screen, row, col, static_cast<int>(text.size()));
  if (got != text) {
    return testing::AssertionFailure()
           << "row " << row << " col " << col << ": \"" << got << "\" instead of \"" << text << "\"";
  }
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const Attribute a = screen.at(row, col + i).attr;
    if (a != attr) {
      char message[80];
      std::snprintf(message, sizeof message, "row %d col %d: attribute 0x%02X instead of 0x%02X", row,
                    col + i, a, attr);
      return testing::AssertionFailure() << message;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace zk::test
