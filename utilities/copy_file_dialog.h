#pragma once
// The copy-file dialog of the utilities panel (Shift+F5): a source and a
// destination name, then the command interpreter's COPY.

namespace zk {

struct Zeltik;

void copy_file_dialog(Zeltik& z);

}  // namespace zk
