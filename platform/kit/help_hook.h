#pragma once
// The help facility as the kit reaches it. The facility, with its viewer,
// sits above the kit (platform/help/) and is attached to the kit's platform
// once both are built: the keyboard hands it each key, and forms and menus
// set the help category of what has the cursor.

#include "platform/terminal/bios_keys.h"

namespace zk {

class HelpHook {
 public:
  virtual int category() const = 0;
  virtual void set_category(int category) = 0;
  // Runs the help viewer when the key opens it, and tells whether it did.
  virtual bool run_viewer_on(keys::Key key) = 0;

 protected:
  ~HelpHook() = default;
};

}  // namespace zk
