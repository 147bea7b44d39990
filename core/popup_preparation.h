#pragma once
// What every pop-up gets as it opens.

namespace zk {

struct Zeltik;

// Run right after a pop-up (help, quit question, password prompt) opens:
// shadow, no navigation hot keys, the help-time hook, the pointer hidden,
// and " Press <ESC> to close help screen " on the bottom border where it fits.
void prepare_popup(Zeltik& z);

}  // namespace zk
