#pragma once
// The check-disk dialog of the utilities panel (Shift+F4): a drive, with
// any switches, then DOS CHKDSK on the command screen.

namespace zk {

struct Zeltik;

void check_disk_dialog(Zeltik& z);

}  // namespace zk
