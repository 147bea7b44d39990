#pragma once
// The Modify menu, opened by the right mouse button on the main screen: a
// bar of six titles on screen row 1, each with a pull-down of the page and
// choice operations, the settings and quitting. Every item runs its
// operation (after its password, where it has one) and closes the menu.

namespace zk {

struct Zeltik;

void open_modify_menu(Zeltik& z);

}  // namespace zk
