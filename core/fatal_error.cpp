#include "core/fatal_error.h"

#include "core/hooks.h"
#include "core/run_config_file.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"

namespace zk {

void fatal_error(Zeltik& z, int code, const std::string& advice) {
  const std::string text =
      code == kFatalKitError ? kit_error_text(z.kit.last_error()) : "Could not open required file";
  std::string console_text = format("%d", code) + format("\n%s\n", text.c_str());
  // The advice names files and folders and may quote a line of a file:
  // none of their bytes may act on the terminal.
  if (!advice.empty()) console_text += "zeltik: " + visible_text(advice) + "\n";
  end_program(z, code, console_text);
}

void end_program(Zeltik& z, int code, const std::string& console_text) {
  hide_mouse_pointer(z);
  z.kit.show_text_cursor();
  // The terminal is given back first so the text stays readable after the
  // program has ended.
  z.platform.terminal.restore();
  z.platform.terminal.write_console(console_text);
  z.platform.end_program(code);
}

void orderly_end(Zeltik& z) {
  z.platform.mouse.reset();
  z.kit.show_text_cursor();
  // A run configuration of another user, such as root's of menus set up
  // for everyone, is not rewritten for an exit run: the user could not
  // replace it in place (the run would end in a fatal error), a copy of the
  // user's own would lock the others out, and the return line holds the
  // place to come back to. Save Changes still writes it.
  if (z.main.quit_flag == 0 && !dos::belongs_to_another_user(kRunConfigFile)) save_run_config(z);
  z.kit.set_text_attr(7);
  z.kit.clear_screen(7);
  z.kit.present();
  // Without its start batch nobody runs what was chosen: the user is told
  // where it waits and how the menu runs it.
  if (z.main.quit_flag == 0 && z.main.started_by == StartedBy::Hand) end_program(z, 0, kChosenCommandsWait);
  z.platform.end_program(0);
}

void check_written(Zeltik& z, const std::string& name, dos::WriteResult result) {
  if (result == dos::WriteResult::ForeignLink) {
    fatal_error(z, kFatalFileError,
                name +
                    " is a link that belongs to another user, so it was not written; remove the link, "
                    "or keep your menus in a folder of your own");
  }
  if (result != dos::WriteResult::Written) {
    fatal_error(z, kFatalFileError,
                name + " could not be written in " + dos::current_directory() + ": " +
                    dos::write_failure_reason(name) + "; the old file is unchanged");
  }
}

void check_trusted(Zeltik& z, const std::string& name, const std::string& distrust) {
  if (distrust.empty()) return;
  fatal_error(z, kFatalFileError,
              name + " in " + dos::current_directory() + " " + distrust +
                  ", so it was not used: its commands would run as you; " + os::kTrustAdvice);
}

WindowHandle open_window_or_die(Zeltik& z, int top, int left, int bottom, int right, BorderStyle border_style,
                                Attribute border_attr, Attribute inside_attr) {
  const WindowHandle handle =
      z.kit.open_window(top, left, bottom, right, border_style, border_attr, inside_attr);
  // Handle 0 means failure; fatal_error() throws, so callers never receive 0.
  if (handle == 0) fatal_error(z, kFatalKitError);
  return handle;
}

}  // namespace zk
