#pragma once
// The help file's format, shared by the viewer that reads it and the help
// compiler that writes it. The file begins with a line starting "*I"; an
// index of 36-byte records follows (number, name, offset of the text; all
// little-endian), ended by a record whose offset is -1 or by the end of the
// file; then the texts, lines of at most 79 bytes with their line feed,
// pages ended by "*P" lines and categories by "*E" lines. In a text line
// ^NAME^ is a cross-reference to the category of that name, ^^ shows one ^,
// and ESC starts a command for the help window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk::help_file {

// The most bytes one line holds, its line feed included.
constexpr std::size_t kLineLimit = 79;
constexpr std::size_t kRecordSize = 36;
// The name field of a record: the name and its terminating zero.
constexpr std::size_t kNameSize = 30;
// The offset of the record that ends the index.
constexpr std::uint32_t kEndOfIndex = 0xFFFFFFFF;

struct IndexRecord {
  std::uint16_t number = 0;
  std::string name;
  std::uint32_t offset = 0;
};

// A record from its kRecordSize bytes; the name ends at its first zero.
IndexRecord decode_record(std::string_view bytes);
// The kRecordSize bytes of a record; a name is cut to kNameSize - 1.
std::string encode_record(const IndexRecord& record);

// What a line is by its first two characters, either case.
enum class Mark { None, Index, Page, End };
Mark mark_of(std::string_view line);

// True when the names are the same, letters compared without their case.
bool same_name(std::string_view a, std::string_view b);

// A text line split at its ^ characters: plain text, and the texts
// between a single ^ and the next (cross-references). A ^ left open
// keeps the rest of the line as plain text.
struct LinePiece {
  std::string text;
  bool reference = false;
};
std::vector<LinePiece> split_line(std::string_view line);

// The escape character and the number of bytes that follow a command
// letter; -1 for a letter that is no command.
constexpr char kEscape = 27;
int command_arguments(char command);

}  // namespace zk::help_file
