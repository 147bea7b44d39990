/*
 * Leaves the shadow to the window kit, passing a constant instead of a configured colour.
 */
#include "core/window_shadow.h"

#include "core/zeltik.h"

namespace zk {

void add_window_shadow(Zeltik& z) { z.kit.add_shadow(7); }

}  // namespace zk
