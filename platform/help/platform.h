#pragma once
// Everything the application gets from its platform, handed in at start:
// the kit's platform (platform/kit/kit_platform.h) with the help facility
// built on it and attached to its keyboard.

#include "platform/help/help_facility.h"
#include "platform/kit/kit_platform.h"

namespace zk {

class Platform : public KitPlatform {
 public:
  Platform(Terminal& terminal, Clock& clock, CommandRunner& commands, DirectoryReader& directories,
           HardwareProbes& probes)
      : KitPlatform(terminal, clock, commands, directories, probes), help(kit, keyboard, mouse) {
    attach_help(help);
  }

  HelpFacility help;
};

}  // namespace zk
