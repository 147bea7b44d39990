#include "utilities/utilities_panel.h"

#include <array>
#include <string>

#include "core/dialog_scope.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "run/access_check.h"
#include "run/directory_keeper.h"
#include "utilities/check_disk_dialog.h"
#include "utilities/copy_file_dialog.h"
#include "utilities/directory_listing.h"
#include "utilities/disk_copy_dialog.h"
#include "utilities/dos_shell.h"
#include "utilities/format_dialog.h"
#include "utilities/quick_keys.h"
#include "utilities/time_date_dialog.h"

namespace zk {
namespace {

constexpr int kKeyCount = 10;
constexpr int kFirstKeyRow = 2;

// The labels in key order: eight utilities, then the quick keys' own
// descriptions, read afresh at every opening so a change made in the
// quick-key form shows at once.
std::array<std::string, kKeyCount> panel_labels(const RunConfig& config) {
  return {"Dir",
          "Format",
          "DskCpy",
          "ChkDsk",
          "Copy",
          "Dos",
          "Time",
          "Date",
          config.f9_screen_description.str(),
          config.f10_screen_description.str()};
}

void draw_panel(Zeltik& z) {
  const Attribute text = z.colour(Colour::UnselectedChoiceText);
  const Attribute border = z.colour(Colour::MenuBorder);
  z.kit.print_at(0, 0, text, " FKey  Descrip");
  const std::array<std::string, kKeyCount> labels = panel_labels(z.config);
  for (int key = 1; key <= kKeyCount; ++key) {
    const int row = kFirstKeyRow + key - 1;
    // The key number fills columns 0 to 3, as " F1 " or " F10", so the label's cell starts at
    // column 4. The %-7s there pads a short label but does not cut a longer one, such as a quick
    // key's description.
    z.kit.print_at(row, 0, text, format(" F%-2d", key));
    z.kit.print_at(row, 4, border, format("   %-7s", labels[static_cast<std::size_t>(key - 1)].c_str()));
  }
}

// Carries out one shifted function key; any other key does nothing.
void carry_out(Zeltik& z, keys::Key key) {
  switch (key) {
    case keys::shift_function_key(1):
      return directory_listing(z);
    case keys::shift_function_key(2):
      return format_dialog(z);
    case keys::shift_function_key(3):
      return disk_copy_dialog(z);
    case keys::shift_function_key(4):
      return check_disk_dialog(z);
    case keys::shift_function_key(5):
      return copy_file_dialog(z);
    case keys::shift_function_key(6):
      return dos_shell(z);
    case keys::shift_function_key(7):
      return time_date_dialog(z, ClockDialog::Time);
    case keys::shift_function_key(8):
      return time_date_dialog(z, ClockDialog::Date);
    case keys::shift_function_key(9):
      return run_quick_key(z, QuickKey::F9);
    case keys::shift_function_key(10):
      return run_quick_key(z, QuickKey::F10);
    default:
      return;
  }
}

bool shift_held(Zeltik& z) { return (z.keyboard.shift_flags() & (kRightShift | kLeftShift)) != 0; }

// Asks the quick-key password when its switch is on, then carries out the
// key in the directory it started from.
void run_panel_key(Zeltik& z, keys::Key key) {
  if (is_yes(z.config.use_password_for_quick_keys)) {
    if (access_check(z, AccessKind::UtilitiesPanel) != kAccessAllowed) key = 0;
    hide_mouse_pointer(z);
  }
  remember_directory(z);
  carry_out(z, key);
  restore_directory(z);
}

// The panel's window over the main screen, for the time of `body`.
template <typename Body>
void with_panel(Zeltik& z, Body body) {
  z.kit.hide_text_cursor();
  DialogScope panel(z, {.top = 5,
                        .left = 32,
                        .bottom = 19,
                        .right = 48,
                        .border = BorderStyle::DoubleVertical,
                        .border_colour = Colour::MenuBorder,
                        .inside_colour = Colour::UnselectedChoiceText,
                        .hide_pointer = true,
                        .hook = DialogHook::Clock,
                        .dress = DialogDress::Shadow,
                        .end = DialogEnd::MainScreen,
                        .help_category = help::kUtilitiesPanel});
  draw_panel(z);
  body();
}

// The key of the panel opened by its letter: F1 to F10, plain or shifted,
// as the shifted key; Esc (a right click) as Esc; anything else as 0. No hot
// key acts meanwhile, so that F1 is Dir here, and the mouse stands in for
// keys, so that its right button is Esc.
keys::Key read_letter_panel_key(Zeltik& z) {
  struct MouseForKeys {
    Keyboard& keyboard;
    const int mode = keyboard.mouse_mode();
    ~MouseForKeys() { keyboard.set_mouse_mode(mode); }
  } mouse_for_keys{z.keyboard};
  z.keyboard.set_mouse_mode(kMouseStandsInForKeys);
  const keys::Key key = z.keyboard.read_key_without_hot_keys();
  if (key == keys::kEsc) return key;
  for (int n = 1; n <= kKeyCount; ++n) {
    if (key == keys::function_key(n) || key == keys::shift_function_key(n))
      return keys::shift_function_key(n);
  }
  return 0;
}

}  // namespace

void open_utilities_panel(Zeltik& z) {
  with_panel(z, [&z] {
    while (shift_held(z)) {
      if (!z.keyboard.key_waiting()) {
        // Nothing typed while Shift is held: wait for input or for the
        // moment to look at the clock and the Shift keys again.
        z.keyboard.await_input(z.keyboard.idle_wait_ms());
        continue;
      }
      run_panel_key(z, z.keyboard.read_key());
    }
  });
}

void open_utilities_panel_by_letter(Zeltik& z) {
  with_panel(z, [&z] {
    for (;;) {
      const keys::Key key = read_letter_panel_key(z);
      if (key == keys::kEsc) return;
      if (key != 0) return run_panel_key(z, key);
    }
  });
}

}  // namespace zk
