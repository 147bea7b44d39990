#pragma once
// One cell of the 80x25 text screen: a code page 437 character byte and its
// attribute byte, as the PC's video memory holds them.

#include <cstdint>

#include "platform/base/attribute.h"

namespace zk {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  Attribute attr = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace zk
