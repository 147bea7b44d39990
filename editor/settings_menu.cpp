#include "editor/settings_menu.h"

namespace zk {

void open_settings_menu(Zeltik& /*z*/) {}

}  // namespace zk
