#pragma once
// The platform as the kit's forms, menus and lists see it, handed in at
// start: the terminal, the clock, the command interpreter, the directory
// search and the hardware probes from outside (real or test doubles), the
// kit's screen and keyboard built on them, and the help facility attached
// from above (Platform, platform/help/platform.h).

#include "platform/kit/help_hook.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/mouse_driver.h"
#include "platform/kit/program_exit.h"
#include "platform/kit/window_kit.h"
#include "platform/os/clock.h"
#include "platform/os/command_runner.h"
#include "platform/os/directory_reader.h"
#include "platform/os/hardware_probes.h"
#include "platform/terminal/terminal.h"

namespace zk {

class KitPlatform {
 public:
  KitPlatform(Terminal& terminal, Clock& clock, CommandRunner& commands, DirectoryReader& directories,
              HardwareProbes& probes)
      : terminal(terminal),
        clock(clock),
        commands(commands),
        directories(directories),
        probes(probes),
        kit(terminal),
        keyboard(terminal, kit, clock, mouse, end_program) {}

  Terminal& terminal;
  Clock& clock;
  CommandRunner& commands;
  DirectoryReader& directories;
  HardwareProbes& probes;
  ProgramEnd end_program;
  MouseDriver mouse;
  WindowKit kit;
  Keyboard keyboard;

  // The help facility; attached once, before anything reads a key.
  void attach_help(HelpHook& help) {
    help_ = &help;
    keyboard.attach_help(help);
  }
  HelpHook& help_hook() { return *help_; }

  // A busy wait of BIOS timer ticks (18.2 a second), with the screen shown.
  void wait_ticks(int ticks) {
    kit.present();
    clock.sleep_ms(ticks_to_ms(ticks));
  }

  // Runs a command line through the command interpreter, with the terminal
  // handed to the command meanwhile.
  void run_command_line(const std::string& line) {
    kit.present();
    kit.enter_shell_mode();
    commands.run(line);
  }

 private:
  HelpHook* help_ = nullptr;
};

}  // namespace zk
