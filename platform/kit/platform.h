#pragma once
// Everything the application gets from its platform, handed in at start:
// the terminal, the clock, the command interpreter, the directory search and
// the hardware probes from outside (real or test doubles), and the kit's screen, keyboard and
// help built on them.

#include "platform/kit/help_facility.h"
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

class Platform {
 public:
  Platform(Terminal& terminal, Clock& clock, CommandRunner& commands, DirectoryReader& directories,
           HardwareProbes& probes)
      : terminal(terminal),
        clock(clock),
        commands(commands),
        directories(directories),
        probes(probes),
        kit(terminal),
        keyboard(terminal, kit, clock, mouse, help, end_program),
        help(kit) {}

  Terminal& terminal;
  Clock& clock;
  CommandRunner& commands;
  DirectoryReader& directories;
  HardwareProbes& probes;
  ProgramEnd end_program;
  MouseDriver mouse;
  WindowKit kit;
  Keyboard keyboard;
  HelpFacility help;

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
};

}  // namespace zk
