#include "app/program.h"

#include "app/main_loop.h"
#include "app/main_screen_hook.h"
#include "core/fatal_error.h"
#include "core/help_categories.h"
#include "core/help_setup.h"
#include "core/menu_book_file.h"
#include "core/menu_screen.h"
#include "core/run_command_line.h"
#include "core/run_config_file.h"
#include "core/zeltik.h"
#include "model/command_line.h"
#include "platform/kit/program_exit.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"
#include "run/blanker_tick.h"

namespace zk {
namespace {

void start_up(Zeltik& z, const std::vector<std::string>& args) {
  const StartPosition start = parse_command_line(args, dos::can_open_for_reading);
  z.book.menu_file_name = start.menu_file;
  z.book.current_page = start.page;
  z.book.current_choice = start.choice;

  dos::delete_file("DEFAULT.BAT");
  dos::remove_stale_temporary_files();
  z.kit.clear_screen(0);

  // The driver's reset leaves the pointer hidden; the main loop shows it on
  // the prompt's answer cell.
  MouseDriver& mouse = z.platform.mouse;
  mouse.set_available(z.platform.terminal.has_mouse());
  if (mouse.reset()) {
    z.keyboard.set_mouse_mode(kMouseMenusAnswer);
    mouse.set_position(23, 45);
  }

  // The old menu file is converted into this user's new files, whose
  // commands are then trusted: another user's is passed over.
  if (dos::can_open_for_reading("DEFAULT.DAT") && os::distrust_of_file("DEFAULT.DAT").empty()) {
    z.kit.console_write("\n\nConverting Configuration files to new format!!\n");
    run_command_line(z, "CONVERT");
  }

  // Two black backdrops: the first stays for the whole run, the second is
  // replaced by the main window at the first redraw.
  open_window_or_die(z, 0, 0, 24, 79, BorderStyle::None, 0, 0);
  open_window_or_die(z, 0, 0, 24, 79, BorderStyle::None, 0, 0);

  load_run_config(z);

  define_help(z);
  z.platform.help.push_category(help::kMainScreen);

  read_menu_book(z, z.book.menu_file_name.str());
  if (z.book.current_page > z.book.page_count) z.book.current_page = z.book.page_count;
  redraw_menu_screen(z);
}

}  // namespace

ProgramState::ProgramState(Platform& platform) : z(platform, run, blanker, utilities) {
  z.hook_entries.main_screen = main_screen_hook;
  z.hook_entries.blanker_tick = blanker_tick;
}

int run_program(const std::vector<std::string>& args, Platform& platform, StartedBy started_by) {
  ProgramState program(platform);
  Zeltik& z = program.z;
  z.main.started_by = started_by;
  // The hooks, hot keys and help action hold on to this run's state, which
  // ends here, whichever way the run ends.
  struct ForgetRun {
    Platform& platform;
    ~ForgetRun() {
      platform.keyboard.clear_idle_hook();
      platform.keyboard.clear_hot_keys();
      platform.help.define("", keys::kF1, {}, nullptr);
    }
  } forget{platform};
  try {
    start_up(z, args);
    run_main_loop(z);
  } catch (const ProgramExit& exit) {
    platform.terminal.restore();
    return exit.code;
  }
}

}  // namespace zk
