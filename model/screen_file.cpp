/*
 * Converts between a stored rectangle and its bytes. Reading takes the corners first, because they
 * decide how many cells to expect; writing emits the cells it is given without comparing their
 * number with the corners.
 */
#include "model/screen_file.h"

namespace zk {
namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::uint8_t kMissingByte = 255;

}  // namespace

ScreenFileRead parse_screen_file(std::string_view bytes) {
  ScreenFileRead read;
  if (bytes.size() < kHeaderSize) {
    read.status = ScreenFileStatus::Short;
    return read;
  }
  StoredScreen& screen = read.screen;
  const auto byte = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  screen.top = byte(0);
  screen.left = byte(1);
  screen.bottom = byte(2);
  screen.right = byte(3);
  // The corners stay set in the result, but no cell is added. An empty rectangle passes and ends
  // as Complete with no cells.
  if (!screen.on_screen()) {
    read.status = ScreenFileStatus::OffScreen;
    return read;
  }

  const std::size_t count =
      static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height());
  std::size_t at = kHeaderSize;
  for (std::size_t cell = 0; cell < count; ++cell, at += 2) {
    // With 9 bytes for a 2 x 2 rectangle, the third cell starts at 8 and gets byte 8 and attribute
    // 255. A file ending between cells adds one cell of 255, 255.
    if (at + 2 > bytes.size()) {
      const std::uint8_t ch = at < bytes.size() ? byte(at) : kMissingByte;
      screen.cells.push_back({ch, kMissingByte});
      read.status = ScreenFileStatus::Short;
      return read;
    }
    screen.cells.push_back({byte(at), byte(at + 1)});
  }
  return read;
}

std::string format_screen_file(const StoredScreen& screen) {
  std::string bytes;
  bytes.reserve(kHeaderSize + 2 * screen.cells.size());
  for (int corner : {screen.top, screen.left, screen.bottom, screen.right}) {
    bytes += static_cast<char>(static_cast<std::uint8_t>(corner));
  }
  for (const Cell& cell : screen.cells) {
    bytes += static_cast<char>(cell.ch);
    bytes += static_cast<char>(cell.attr);
  }
  return bytes;
}

}  // namespace zk
