#pragma once
// The command expansion: a command text of the path language turned into
// batch lines of DEFAULT.BAT (; a line break, # a parameter prompt, ~ and
// ^ left out), and for a shell run the batch run at once.

#include <string>

namespace zk {

struct Zeltik;
class BatchFile;

// Expands text (trimmed of blanks in place) into the batch file. With
// shell set, the first character (the @) is skipped and the batch is closed
// and run; with menu_path set, the return arguments follow when the
// settings ask for them.
void expand_command(Zeltik& z, BatchFile& batch, std::string& text, bool shell, bool menu_path);

}  // namespace zk
