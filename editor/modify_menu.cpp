#include "editor/modify_menu.h"

namespace zk {

void open_modify_menu(Zeltik& /*z*/) {}

}  // namespace zk
