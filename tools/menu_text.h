#pragma once
// A readable menu source: "page: NAME" starts a page, "choice N: NAME"
// fills slot N of it (0 is slot 10), and "description: TEXT" and
// "path: TEXT" lines belong to the choice above them. Lines beginning
// with # are comments. A value is taken without the blanks at its ends; one
// written between bars instead of after the colon ("path|  TEXT |") keeps
// them. The source is UTF-8; the book holds its text in code page 437, the
// characters the screen shows. zkmenu turns it into a menu file, and back.

#include <string>
#include <string_view>

#include "model/menu_book.h"

namespace zk {

// Fills the book from the text. Returns an empty string on success, else
// "line N: what is wrong": a character code page 437 lacks, a choice number
// given twice on a page, a text longer than its field among others.
std::string parse_menu_source(std::string_view text, MenuBook& book);

// The source of the book's pages that parse_menu_source reads back into the
// same pages: every slot that holds something, with its description and
// path when it has them.
std::string format_menu_source(const MenuBook& book);

// What zkmenu does: the menu file (CR LF line ends) of a source, and the
// source of a menu file. Each returns "" or what is wrong.
std::string compile_menu_source(std::string_view text, std::string& menu_file);
std::string menu_source_of_file(std::string_view menu_file, std::string& text);

}  // namespace zk
