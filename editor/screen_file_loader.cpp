/*
 * Reads the whole file, has the parser turn its bytes into cells, and prints those straight to the
 * screen, the parse status deciding whether anything is drawn and which result is returned.
 */
#include "editor/screen_file_loader.h"

#include "core/zeltik.h"
#include "model/screen_file.h"
#include "platform/os/dos_files.h"

namespace zk {

ScreenFileLoad load_screen_file(Zeltik& z, const std::string& name) {
  const auto bytes = dos::read_binary(name);
  if (!bytes) return kScreenFileNotOpened;
  const ScreenFileRead read = parse_screen_file(*bytes);
  if (read.status == ScreenFileStatus::OffScreen) return kScreenFileNotOpened;

  const StoredScreen& screen = read.screen;
  // Bounded by the cells read, not by the rectangle's area, which a short file doesn't fill.
  for (std::size_t i = 0; i < screen.cells.size(); ++i) {
    const Cell& cell = screen.cells[i];
    z.kit.print_absolute(screen.row_of(i), screen.col_of(i), cell.attr,
                         std::string(1, static_cast<char>(cell.ch)));
  }
  return read.status == ScreenFileStatus::Short ? kScreenFileShort : kScreenFileLoaded;
}

}  // namespace zk
