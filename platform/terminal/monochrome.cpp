#include "platform/terminal/monochrome.h"

namespace zk {

Attribute monochrome_attribute(Attribute attr) {
  const int background = (attr >> 4) & 0x07;
  if (background == 2 || background == 3 || background == 6 || background == 7) {
    return 0x70;
  }
  const int foreground = attr & 0x0F;
  // Dark grey is intensity on black; on a monochrome screen it would vanish
  // into the black background, so it is shown as the plain foreground.
  const int intensity = foreground == 0x08 ? 0 : (attr & 0x08);
  return static_cast<Attribute>(0x07 | intensity | (attr & 0x80));
}

}  // namespace zk
