// SCRN1.OVL as the program reads it: the bytes parsed into a rectangle of
// cells, each of which the loader prints at its own screen position. Every
// cell read must lie inside the rectangle and on the screen, and a complete
// screen formats back to the bytes it came from.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "model/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = zk::fuzz::as_bytes(data, size);
  const zk::ScreenFileRead read = zk::parse_screen_file(bytes);
  if (read.status == zk::ScreenFileStatus::OffScreen) return 0;

  const zk::StoredScreen& screen = read.screen;
  const std::size_t cells =
      static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height());
  zk::fuzz::require(screen.cells.size() <= cells, "more cells read than the rectangle holds");
  for (std::size_t i = 0; i < screen.cells.size(); ++i) {
    const int row = screen.row_of(i), col = screen.col_of(i);
    zk::fuzz::require(row >= screen.top && row <= screen.bottom && col >= screen.left && col <= screen.right,
                      "a cell lies outside its rectangle");
    zk::fuzz::require(row >= 0 && row < zk::kScreenRows && col >= 0 && col < zk::kScreenCols,
                      "a cell lies outside the screen");
  }
  if (read.status != zk::ScreenFileStatus::Complete) return 0;

  zk::fuzz::require(screen.cells.size() == cells, "a complete screen lacks cells");
  const std::string formatted = zk::format_screen_file(screen);
  zk::fuzz::require(bytes.starts_with(formatted), "a complete screen formats to other bytes");
  return 0;
}
