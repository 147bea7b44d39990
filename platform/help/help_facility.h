#pragma once
// The help facility: the help file, the key that opens the viewer,
// its colours and the action run when its window opens, as the program
// defines them; the current help category and the stack of categories to
// fall back on. Every window carries the category last set while it was
// active, and when windows close, the one that is active again gives its
// category (unless 0) back.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/kit/help_hook.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/mouse_driver.h"
#include "platform/kit/window_kit.h"
#include "platform/terminal/bios_keys.h"
#include "platform/terminal/screen_image.h"

namespace zk {

struct HelpColours {
  Attribute border = 0;    // the viewer's border and background
  Attribute text = 0;      // its text
  Attribute selected = 0;  // the cross-references
  Attribute bar = 0;       // the bar on a cross-reference
};

class HelpFacility final : public HelpHook {
 public:
  static constexpr int kStackDepth = 20;

  HelpFacility(WindowKit& kit, Keyboard& keyboard, MouseDriver& mouse)
      : kit_(kit), keyboard_(keyboard), mouse_(mouse) {}

  // Binds the help key to the viewer; a new definition replaces the old
  // one and leaves the categories as they are. The file name is kept in
  // upper case.
  void define(std::string file_name, keys::Key help_key, HelpColours colours,
              std::function<void()> open_action);
  // The help key does nothing any more; stack and category are cleared.
  void undefine();
  [[nodiscard]] bool defined() const { return defined_; }

  // The current category, also recorded in the active window.
  void set_category(int category) override;
  int category() const override;
  // False, and nothing changes, when the stack is full.
  bool push_category(int category);
  bool push_current_category() { return push_category(category()); }
  // Empties the stack; the current category becomes 0.
  void clear_categories();
  // What the viewer shows: the current category, else the topmost one on
  // the stack that is not 0; 0 when there is none.
  int category_to_show() const;

  // While the viewer is open the help key is an ordinary key.
  [[nodiscard]] bool opens_viewer(keys::Key key) const { return defined_ && !viewing_ && key == help_key_; }
  void set_viewing(bool viewing) { viewing_ = viewing; }
  // The keyboard's way in: the viewer for the help key.
  bool run_viewer_on(keys::Key key) override;

  const std::string& file_name() const { return file_name_; }
  keys::Key help_key() const { return help_key_; }
  const HelpColours& colours() const { return colours_; }
  const std::function<void()>& open_action() const { return open_action_; }

 private:
  // Applies the rule for closed windows, which the kit learns of only when
  // it next looks: handles grow, so an active window older than the one
  // seen last means the windows above it have closed.
  void follow_windows() const;

  WindowKit& kit_;
  Keyboard& keyboard_;
  MouseDriver& mouse_;
  std::string file_name_;
  keys::Key help_key_ = keys::kF1;
  HelpColours colours_;
  std::function<void()> open_action_;
  bool defined_ = false;
  bool viewing_ = false;
  std::array<int, kStackDepth> stack_{};
  int depth_ = 0;
  mutable int current_ = 0;
  mutable WindowHandle seen_window_ = 0;
  mutable std::map<WindowHandle, int> window_categories_;
};

}  // namespace zk
