#pragma once
// Small screen helpers shared by the dialogs and utilities: the window
// shadow, the pop-up preparation, the command screen, the continue prompt
// and running a command line.

#include <string>

#include "platform/terminal/screen_image.h"

namespace zk {

struct Zeltik;

// Shades the two columns right of the active window and the row below it.
void add_window_shadow(Zeltik& z);

// Run right after a pop-up (help, quit question, password prompt) opens:
// shadow, no navigation hot keys, the help-time hook, the pointer hidden,
// and " Press <ESC> to close help screen " on the bottom border where it fits.
void prepare_popup(Zeltik& z);

// A borderless full-screen window for a command's output, cursor top-left.
void open_command_screen(Zeltik& z, Attribute border_attr, Attribute text_attr);

// " Press any key to continue... " on the command screen's last row; a key
// or a click ends it (left as Enter, right as Esc) and closes the window.
void continue_prompt(Zeltik& z);

// Runs a DOS command line through the command interpreter and waits.
void run_command_line(Zeltik& z, const std::string& line);

}  // namespace zk
