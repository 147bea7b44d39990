#include "editor/colour_editor_help.h"

#include "core/help_setup.h"
#include "core/window_shadow.h"
#include "core/zeltik.h"
#include "editor/driver_pointer.h"

namespace zk {
namespace {

void help_window_opened(Zeltik& z, WindowHandle editor_window) {
  add_window_shadow(z);
  const PointerCell pointer = hide_driver_pointer(z.platform.mouse);
  // Watches, while the help window waits for keys, for the editor's window
  // to be on top again.
  z.keyboard.set_idle_hook([&z, editor_window, pointer] {
    if (z.kit.active_window() != editor_window) return;
    z.keyboard.clear_idle_hook();
    MouseDriver& mouse = z.platform.mouse;
    if (!mouse.present()) return;
    show_driver_pointer(mouse, pointer);
    z.hooks.screen_state = kHelpClosedOverColourEditor;
  });
}

}  // namespace

void define_colour_editor_help(Zeltik& z, WindowHandle editor_window) {
  // The usual definition, with the colours in force, then its open action
  // replaced.
  define_help(z);
  HelpFacility& help = z.platform.help;
  help.define(help.file_name(), help.help_key(), help.colours(),
              [&z, editor_window] { help_window_opened(z, editor_window); });
}

}  // namespace zk
