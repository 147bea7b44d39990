/*
 * Translates between the bytes of a help file and the values the rest of the program works with.
 * Index records are packed and unpacked byte by byte, so neither the machine's byte order nor
 * struct padding matters. The line functions classify a line by its mark and split it at its ^
 * characters, and hold no state between calls.
 */
#include "platform/help/format/help_file_format.h"

#include <cctype>

namespace zk::help_file {
namespace {

// The 2 bytes of the number and the 30 of the name come before it.
constexpr std::size_t kOffsetField = 32;

std::uint32_t little_endian(std::string_view bytes) {
  std::uint32_t value = 0;
  // Runs from the last byte to the first, so the bytes 34 12 give 0x12 << 8 | 0x34, or 0x1234.
  for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

void append_little_endian(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

IndexRecord decode_record(std::string_view bytes) {
  IndexRecord record;
  record.number = static_cast<std::uint16_t>(little_endian(bytes.substr(0, 2)));
  const std::string_view name = bytes.substr(2, kNameSize);
  // Without a zero in the field, find gives npos and the name is all 30 bytes.
  record.name = std::string(name.substr(0, name.find('\0')));
  record.offset = little_endian(bytes.substr(kOffsetField, 4));
  return record;
}

std::string encode_record(const IndexRecord& record) {
  std::string out;
  append_little_endian(out, record.number, 2);
  // Cutting to 29 bytes leaves room for at least one zero after the padding.
  std::string name = record.name.substr(0, kNameSize - 1);
  name.resize(kNameSize, '\0');
  out += name;
  append_little_endian(out, record.offset, 4);
  return out;
}

Mark mark_of(std::string_view line) {
  if (line.size() < 2 || line[0] != '*') return Mark::None;
  switch (std::toupper(static_cast<unsigned char>(line[1]))) {
    case 'I':
      return Mark::Index;
    case 'P':
      return Mark::Page;
    case 'E':
      return Mark::End;
    default:
      return Mark::None;
  }
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "see ^DOORS^ now" gives "see ", the reference "DOORS" and " now". Whether current is a reference
// tells if a single ^ opens or closes one.
std::vector<LinePiece> split_line(std::string_view line) {
  std::vector<LinePiece> pieces;
  LinePiece current;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '^') {
      current.text += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '^') {
      current.text += '^';
      ++i;
    } else {
      const bool closes = current.reference;
      if (closes || !current.text.empty()) pieces.push_back(std::move(current));
      current = LinePiece{{}, !closes};
    }
  }
  if (current.text.empty()) return pieces;
  // The last ^ was never closed, so its text joins the plain piece before it: "a^b" gives the one
  // piece "ab", without the ^.
  if (current.reference && !pieces.empty() && !pieces.back().reference) {
    pieces.back().text += current.text;
  } else {
    pieces.push_back(LinePiece{std::move(current.text), false});
  }
  return pieces;
}

// Callers use the count to step over argument bytes, which may hold any value, ^ or a control code
// included.
int command_arguments(char command) {
  switch (command) {
    case '+':
    case '-':
    case 'I':
    case 'L':
    case 'X':
      return 0;
    case 'A':
    case 'B':
    case 'F':
    case 'C':
    case 'R':
    case 'E':
      return 1;
    case 'D':
      return 2;
    default:
      return -1;
  }
}

}  // namespace zk::help_file
