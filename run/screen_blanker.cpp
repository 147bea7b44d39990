#include "run/screen_blanker.h"

#include "core/dialog_scope.h"
#include "core/fatal_error.h"
#include "core/help_setup.h"
#include "core/hooks.h"
#include "core/run_command_line.h"
#include "core/zeltik.h"
#include "run/blanker_tick.h"

namespace zk {
namespace {

constexpr Attribute kBlueOnBlack = 0x01;

// Throws away the keys typed ahead and waits for one, which is consumed.
// The mouse does not stand in for keys meanwhile: a movement wakes the
// screen only through the tick's threshold.
void wait_for_waking_key(Zeltik& z) {
  Keyboard& keyboard = z.keyboard;
  const int mode = keyboard.mouse_mode();
  keyboard.set_mouse_mode(mode & ~kMouseStandsInForKeys);
  keyboard.discard_and_read_key();
  keyboard.set_mouse_mode(mode);
}

// The message window is the hooks' reference window while it is up.
void show_message_until_key(Zeltik& z) {
  z.screen.reference_window =
      open_window_or_die(z, 1, 20, 5, 60, BorderStyle::Double, kBlueOnBlack, kBlueOnBlack);
  z.kit.print_at(0, 5, kBlueOnBlack, "ZELTIK has blanked the screen");
  z.kit.print_at(1, 4, kBlueOnBlack, "Press Space Bar to return screen");
  wait_for_waking_key(z);
  z.kit.close_window();
}

}  // namespace

void blank_screen(Zeltik& z) {
  ++z.hooks.blank_count;
  // F1 does nothing while the screen is blank.
  z.platform.help.undefine();
  install_blanker_tick(z);
  DialogScope black(z, {.top = 0,
                        .left = 0,
                        .bottom = 24,
                        .right = 79,
                        .border = BorderStyle::None,
                        .fixed_border_attr = kBlack,
                        .fixed_inside_attr = kBlack,
                        .screen_state = kBlankerScreen,
                        .hide_pointer = true,
                        .remove_hot_keys = true,
                        .end = DialogEnd::MainScreen});
  if (is_yes(z.config.external_screen_save)) {
    // A saver that cannot start, or fails, ends the blanking at once.
    run_command_line(z, z.config.screen_save_pgm.str());
  } else if (is_yes(z.config.display_screen_save_message)) {
    show_message_until_key(z);
  } else {
    wait_for_waking_key(z);
  }
  black.close();
  z.screen.reference_window = z.kit.active_window();
  define_help(z);
}

}  // namespace zk
