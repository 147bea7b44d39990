#pragma once
// The one way a dialog opens over the main screen and closes again. A
// dialog names its window and how it treats the main screen's hooks; the
// scope does the steps around it in their fixed order, so the dialog itself
// is only its fields and its outcome.
//
// Opening: the screen state is set (when the dialog has one), the mouse
// pointer hidden and the navigation hot keys removed (when asked), the
// pointer kept to its range and the text cursor shown (when asked), the
// idle hook chosen, the window opened (fatal error 1 when it cannot be),
// then dressed: a shadow, or the whole pop-up preparation, and its title;
// last the dialog's help category is made current, so that F1 at every
// wait inside it shows the dialog's own help.
// Closing: the window closes, the help category and the screen state come
// back and the pointer has the whole screen again; a dialog that returns
// to the main screen also gives back the main-screen hook, the navigation
// hot keys, a fresh blank countdown and the mouse pointer; one that returns
// to the utilities panel gives back the navigation hot keys and hides the
// text cursor.
//
// A scope without a window of its own does only the steps around: a
// utility holds one over the windows it opens one after another.
// When the program ends inside the dialog (a ProgramExit passing through),
// closing does nothing: the screen is going anyway.

#include <optional>
#include <string_view>

#include "model/run_config.h"
#include "platform/kit/window_kit.h"

namespace zk {

struct Zeltik;

// What runs while a key is awaited in the dialog.
enum class DialogHook {
  Keep,   // whatever is installed stays
  Clock,  // the clock hook: the date and time keep running
  None,   // no idle hook at all: no clock, no blanker
};

// What the window gets once it is open.
enum class DialogDress {
  Plain,
  Shadow,  // the window shadow only
  Popup,   // the pop-up preparation: shadow, no hot keys, help-time hook, pointer hidden
};

// Where the dialog leaves the program when it closes.
enum class DialogEnd {
  InCaller,        // the caller goes on; hooks and pointer stay as they are
  MainScreen,      // the main screen's hook, hot keys, countdown and pointer come back
  UtilitiesPanel,  // the navigation hot keys come back and the text cursor is hidden
};

// Rows and columns the mouse pointer cannot leave, absolute.
struct PointerRange {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct DialogSetup {
  bool own_window = true;                        // false: only the steps around, no window
  int top = 0, left = 0, bottom = 0, right = 0;  // outer corners, absolute
  BorderStyle border = BorderStyle::Single;
  Colour border_colour = Colour::InputWindowBorder;
  Colour inside_colour = Colour::InputWindowNormalText;
  // Fixed attributes in place of the two colours (the settings screens use
  // them, so that they stay readable whatever the colour table holds).
  std::optional<Attribute> fixed_border_attr = {};
  std::optional<Attribute> fixed_inside_attr = {};
  std::string_view title = {};           // centred on the top border in the border colour; empty for none
  std::optional<int> screen_state = {};  // set while the dialog is open
  bool hide_pointer = false;
  bool remove_hot_keys = false;
  bool show_text_cursor = false;
  std::optional<PointerRange> pointer_range = {};  // when a mouse is present
  DialogHook hook = DialogHook::Keep;
  DialogDress dress = DialogDress::Plain;
  DialogEnd end = DialogEnd::InCaller;
  int help_category = 0;  // 0: the category in force stays
};

class DialogScope {
 public:
  DialogScope(Zeltik& z, const DialogSetup& setup);
  ~DialogScope();
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

  // Closes the dialog now (once; the destructor then does nothing).
  void close();

  WindowHandle window() const { return window_; }

 private:
  void open_own_window();
  void limit_pointer(const PointerRange& range);

  Zeltik& z_;
  DialogSetup setup_;
  WindowHandle window_ = 0;
  int saved_screen_state_ = 0;
  int saved_help_category_ = 0;
  int exceptions_at_open_ = 0;
  bool open_ = false;
};

}  // namespace zk
