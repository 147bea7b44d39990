#pragma once
// The format dialog of the utilities panel (Shift+F2): a floppy drive and a
// diskette size that drive can write, then DOS FORMAT on the command screen.

#include <string>
#include <string_view>

#include "utilities/drive_choice.h"

namespace zk {

struct Zeltik;

// "FORMAT ", the drive text and the size's options: FORMAT A: /t:80 /N:18.
std::string format_command_line(std::string_view drive, DisketteSize size);

void format_dialog(Zeltik& z);

}  // namespace zk
