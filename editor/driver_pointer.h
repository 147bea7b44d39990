#pragma once
// The colour editor shows the mouse driver's pointer itself, apart from the
// pointer rules of the main screen. Its test menu, its entry form and the
// help window hide that pointer while they are up and put it back on the
// cell where it was.

#include "platform/kit/mouse_driver.h"

namespace zk {

struct PointerCell {
  int row = 0, col = 0;
};

inline PointerCell hide_driver_pointer(MouseDriver& mouse) {
  const PointerCell cell{mouse.row(), mouse.col()};
  mouse.hide_pointer();
  return cell;
}

inline void show_driver_pointer(MouseDriver& mouse, PointerCell cell) {
  mouse.set_position(cell.row, cell.col);
  mouse.show_pointer();
}

}  // namespace zk
