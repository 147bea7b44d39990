#pragma once
// The menu book and its menu file: reading, rewriting after every change,
// and creating a missing file as a return menu.

#include <string>

namespace zk {

struct Zeltik;

// Reads the book from the named file. A file that cannot be opened is
// first created as a return menu and then read; a malformed file ends the
// program with a message that names the file, the line and the fault.
void read_menu_book(Zeltik& z, const std::string& file_name);

// Rewrites the whole file from the book; a failure ends the program
// through the fatal-error routine with code 3, the old file intact.
void write_menu_book(Zeltik& z, const std::string& file_name);

// Makes the book a one-page return menu for the menu now current and writes
// it to file_name (fatal error 3 when it cannot be written).
void create_return_menu(Zeltik& z, const std::string& file_name);

}  // namespace zk
