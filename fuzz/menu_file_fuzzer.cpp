// The menu file as the program reads it: DOS line ends made plain, then the
// text parsed into a menu book. A book that parses is written as the program
// rewrites it and must read back as the same book.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "model/menu_file.h"
#include "platform/os/dos_files.h"

// Made once: a new book clears each of its hundred slots, which would cost
// more than the parse.
const zk::MenuBook kEmptyBook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zk::MenuBook book = kEmptyBook;
  if (zk::parse_menu_text(zk::dos::from_dos_text(zk::fuzz::as_bytes(data, size)), book)) return 0;

  // No field holds a line feed, so the formatted text stands for the book.
  const std::string text = zk::format_menu_text(book);
  zk::MenuBook again = kEmptyBook;
  zk::fuzz::require(!zk::parse_menu_text(zk::dos::from_dos_text(zk::dos::to_dos_text(text)), again),
                    "a written menu file does not read back");
  zk::fuzz::require(zk::format_menu_text(again) == text, "a written menu file reads back as another book");
  return 0;
}
