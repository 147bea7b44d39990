/*
 * Moves the menu book between z.book and its file, ending the program on a failure instead of
 * reporting it to the caller.
 */
#include "core/menu_book_file.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "model/menu_file.h"
#include "model/return_menu.h"
#include "platform/os/dos_files.h"

namespace zk {

void read_menu_book(Zeltik& z, const std::string& file_name) {
  dos::CommandFile file = dos::read_command_file(file_name);
  if (!file.bytes) {
    create_return_menu(z, file_name);
    // Read again rather than kept from memory, so a new file passes the same checks as an old one;
    // a second failure is fatal.
    file = dos::read_command_file(file_name);
    if (!file.bytes) {
      fatal_error(z, kFatalFileError,
                  file_name + " in " + dos::current_directory() +
                      " cannot be read: " + dos::read_failure_reason(file_name));
    }
  }
  // Comes before parsing, so commands from a distrusted file never reach the book.
  check_trusted(z, file_name, file.distrust);
  if (const auto fault = parse_menu_text(dos::from_dos_text(*file.bytes), z.book)) {
    fatal_error(z, kFatalFileError,
                file_name + ", line " + std::to_string(fault->line) + ": " + fault->what +
                    "; mend that line, or make the file anew from a menu text with zkmenu");
  }
}

void write_menu_book(Zeltik& z, const std::string& file_name) {
  check_written(z, file_name, dos::write_text(file_name, format_menu_text(z.book), dos::kMenuFileRules));
}

void create_return_menu(Zeltik& z, const std::string& file_name) {
  // Replaces what z.book held, since write_menu_book writes from there.
  fill_return_menu(z.book);
  write_menu_book(z, file_name);
}

}  // namespace zk
