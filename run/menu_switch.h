#pragma once
// The menu switch: a path beginning with % names another menu file, which
// is loaded (created as a return menu when missing) on a given page and
// choice.

#include <string>

namespace zk {

struct Zeltik;

void menu_switch(Zeltik& z, const std::string& path);

}  // namespace zk
