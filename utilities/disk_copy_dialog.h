#pragma once
// The disk-copy dialog of the utilities panel (Shift+F3): source and
// destination floppy drives and further parameters, then DOS DISKCOPY on
// the command screen.

namespace zk {

struct Zeltik;

void disk_copy_dialog(Zeltik& z);

}  // namespace zk
