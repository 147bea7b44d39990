#pragma once
// What the utilities panel's commands remember for the whole run; nothing
// of it is written to a file. The program owns it and hands it to the
// program state (Zeltik::utilities).

#include "model/fixed_text.h"

namespace zk {

struct UtilitiesState {
  FixedText<76> quick_key_parameters;  // the last text typed at a quick key's prompt, either key
  FixedText<40> file_spec{"*.*"};      // the directory listing's filespec
  FixedText<10> check_disk_drive{"C:"};
  FixedText<76> copy_source;
  FixedText<76> copy_destination;
  FixedText<10> disk_copy_parameters;
  // Indexes into the drive list, A: being 0.
  int format_drive = 0;
  int disk_copy_source = 0;
  int disk_copy_destination = 0;
};

}  // namespace zk
