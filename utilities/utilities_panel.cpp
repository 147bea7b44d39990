#include "utilities/utilities_panel.h"

namespace zk {

void open_utilities_panel(Zeltik& /*z*/) {}

}  // namespace zk
