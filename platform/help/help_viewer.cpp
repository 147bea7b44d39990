/*
 * Runs a whole visit to the help viewer: saves the input state, opens the window, runs the
 * program's open action, shows the category or a message, and closes the window. A guard object
 * holds the saved state and gives it back on leaving, whether by a normal end, a window that
 * cannot open or an exception from reading keys.
 */
#include "platform/help/help_viewer.h"

#include <string>
#include <utility>

#include "platform/help/format/help_file.h"
#include "platform/help/help_category_view.h"
#include "platform/help/help_messages.h"

namespace zk {
namespace {

// What the viewer changes for its time, given back however it ends.
class ViewerTime {
 public:
  // Taking the hot keys away stops them from acting in the viewer. The old values are saved by the
  // initialisers, before the body changes any of them.
  ViewerTime(WindowKit& kit, Keyboard& keyboard, MouseDriver& mouse, HelpFacility& help)
      : kit_(kit),
        keyboard_(keyboard),
        mouse_(mouse),
        help_(help),
        category_(help.category()),
        escape_handling_(keyboard.escape_handling()),
        hot_keys_(keyboard.take_hot_keys()),
        mouse_mode_(keyboard.mouse_mode()),
        pointer_shown_(mouse.pointer_shown()) {
    keyboard.set_escape_handling(true);
    if (pointer_shown_) mouse.hide_pointer();
    help.set_viewing(true);
  }
  ViewerTime(const ViewerTime&) = delete;
  ViewerTime& operator=(const ViewerTime&) = delete;
  // On a normal end the window is already closed here, so the category is recorded again for the
  // window that was active before the viewer.
  ~ViewerTime() {
    kit_.show_text_cursor();
    keyboard_.set_escape_handling(escape_handling_);
    keyboard_.set_mouse_mode(mouse_mode_);
    if (pointer_shown_) mouse_.show_pointer();
    keyboard_.restore_hot_keys(std::move(hot_keys_));
    help_.set_category(category_);
    help_.set_viewing(false);
  }

 private:
  WindowKit& kit_;
  Keyboard& keyboard_;
  MouseDriver& mouse_;
  HelpFacility& help_;
  int category_;
  bool escape_handling_;
  Keyboard::HotKeys hot_keys_;
  int mouse_mode_;
  bool pointer_shown_;
};

// Shows the category in force, or says why there is none to show.
void show_category_in_force(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours,
                            const std::string& file_name, int category) {
  // Checked before the file is opened, so with no category set a missing file is not reported.
  if (category == 0) {
    tell_and_wait(kit, keyboard, colours.text, kNoHelpCategory);
    return;
  }
  auto file = HelpFile::open(file_name);
  if (!file) {
    tell_and_wait(kit, keyboard, colours.text, help_file_not_found(file_name));
    return;
  }
  // A successful search also places the file at the category's first line, where
  // show_help_category expects it.
  if (!file->find_number(category)) {
    tell_and_wait(kit, keyboard, colours.text, help_category_not_found(std::to_string(category)));
    return;
  }
  show_help_category(kit, keyboard, colours, *file);
}

}  // namespace

void run_help_viewer(WindowKit& kit, Keyboard& keyboard, MouseDriver& mouse, HelpFacility& help) {
  // Declared before the window opens, so it outlives it and also covers the early return below.
  const ViewerTime viewer_time(kit, keyboard, mouse, help);
  // The open action may define help anew: the viewer goes on with these.
  const HelpColours colours = help.colours();
  const std::string file_name = help.file_name();
  const auto open_action = help.open_action();
  // Settled before the open action runs, so a category set there does not change what this visit
  // shows.
  const int category = help.category_to_show();

  if (!kit.open_window(3, 8, 21, 71, BorderStyle::Single, colours.border, colours.border)) return;
  static_cast<void>(kit.set_title("[ Help ]", TitleAlign::Centre, colours.border));
  if (open_action) open_action();
  // Set after the open action, so the viewer's mouse mode and hidden cursor hold whatever the
  // action did to them.
  keyboard.set_mouse_mode(kMouseStandsInForKeys);
  kit.hide_text_cursor();
  show_category_in_force(kit, keyboard, colours, file_name, category);
  kit.close_window();
}

}  // namespace zk
