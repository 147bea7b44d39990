#pragma once
// The return menu: the content of a menu file created because the file to
// be loaded did not exist. Its choices 9 and 10 lead back to the menu that
// was showing and to the main menu.

#include <string>

namespace zk {

struct Zeltik;

// Makes the book a one-page return menu for the menu now current and writes
// it to file_name (fatal error 3 when it cannot be written).
void create_return_menu(Zeltik& z, const std::string& file_name);

}  // namespace zk
