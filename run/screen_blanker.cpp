#include "run/screen_blanker.h"

#include "core/hooks.h"
#include "core/zeltik.h"

namespace zk {

void blank_screen(Zeltik& z) {
  ++z.hooks.blank_count;
  restart_blank_countdown(z);
}

}  // namespace zk
