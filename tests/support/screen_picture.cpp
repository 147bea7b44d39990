/*
 * Compares a rectangle of the screen with a picture written in a test, and prints a rectangle in
 * the same notation. Input is checked first: the key, the UTF-8 text, the sizes and the colour
 * characters, then the position on the screen, so the comparison can index cells and look up
 * colours without further tests. The comparison builds printable rows and parallel grids of marks,
 * which the writers turn into a report. Both public functions share one way of naming attributes
 * and one way of quoting rows, so printed output reads like the source of a test.
 */
#include "tests/support/screen_picture.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/base/cp437.h"

namespace zk::test {
namespace {

// A picture as the test wrote it: a CP437 byte and a colour character for
// each cell, row by row.
struct Picture {
  std::vector<std::string> text;
  std::vector<std::string> colours;
  int height() const { return static_cast<int>(text.size()); }
  // Takes the first row as the measure, so there must be one. read_picture turns away an empty
  // picture before it asks for the width, and then holds the other rows to it.
  int width() const { return static_cast<int>(text.front().size()); }
};

// A row as printed: one glyph in UTF-8 per cell, quotes and backslashes
// escaped, so that the row reads as a C++ string literal.
using PrintedRow = std::vector<std::string>;
// For each cell of a window, whether it differs from the picture.
using Marks = std::vector<std::vector<bool>>;

std::string hex(unsigned value) {
  char out[8];
  std::snprintf(out, sizeof out, "0x%02X", value);
  return out;
}

// A number with its noun: "1 row", "3 rows".
std::string counted(std::size_t n, std::string_view noun) {
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

std::string code_point_name(char32_t code_point) {
  char out[16];
  std::snprintf(out, sizeof out, "U+%04X", static_cast<unsigned>(code_point));
  return out;
}

// Takes one code point off the front of text; nothing if the bytes there
// are not UTF-8.
std::optional<char32_t> take_code_point(std::string_view& text) {
  // The caller must pass text that is not empty. The view moves on only when a whole code point
  // was read, so after a failure it still begins at the bad byte.
  const auto lead = static_cast<unsigned char>(text.front());
  // The lead byte gives the length. 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only
  // begin overlong forms, and bytes above 0xF4 would pass U+10FFFF; these get length 0 and are
  // refused.
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) return std::nullopt;
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. "►" is E2 96 BA: 0xE2 gives 2, adding 0x16 gives 0x96, and adding 0x3A gives 0x25BA.
  char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code_point = code_point << 6 | (next & 0x3F);
  }
  text.remove_prefix(length);
  return code_point;
}

// The CP437 byte that shows a glyph. A picture holds no control characters,
// so the bytes below 0x20 are found by their glyphs: "►" is 0x10.
std::optional<std::uint8_t> byte_showing(char32_t glyph) {
  if (glyph >= 0x20) {
    if (auto byte = unicode_to_cp437(glyph)) return byte;
  }
  for (int byte = 0x01; byte < 0x20; ++byte) {
    if (cp437_to_unicode(static_cast<std::uint8_t>(byte)) == glyph) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

// Converts text[row] from UTF-8 to CP437 bytes; gives the reason if it cannot.
std::optional<std::string> read_text_row(const std::vector<std::string>& text, int row, std::string& bytes) {
  std::string_view rest = text[row];
  const std::string where = "text[" + std::to_string(row) + "]";
  while (!rest.empty()) {
    // Worked out before take_code_point shortens the rest, so it names the byte where the bad
    // sequence starts. The message for an unknown glyph counts cells instead, since bytes holds
    // one byte for each glyph already read.
    const std::size_t offset = text[row].size() - rest.size();
    const auto glyph = take_code_point(rest);
    if (!glyph) return where + " is not UTF-8 at byte " + std::to_string(offset);
    const auto byte = byte_showing(*glyph);
    if (!byte) {
      std::string shown;
      append_utf8(shown, *glyph);
      return where + "[" + std::to_string(bytes.size()) + "] '" + shown + "' (" + code_point_name(*glyph) +
             ") is no code page 437 glyph";
    }
    bytes += static_cast<char>(*byte);
  }
  return std::nullopt;
}

std::optional<std::string> key_problem(const ColourKey& key) {
  // Both characters have a fixed meaning in a grid. An attribute for the blank would never be
  // compared, and one for '?' could not be told from the mark for an unknown attribute.
  for (const char reserved : {kAnyColour, kUnknownColour}) {
    if (key.contains(reserved)) {
      return std::string("the key gives an attribute to '") + reserved + "', which " +
             (reserved == kAnyColour ? "stands for any attribute" : "marks an attribute the key lacks");
    }
  }
  return std::nullopt;
}

// Reads the picture a test wrote; gives the reason if it is malformed.
std::optional<std::string> read_picture(const std::vector<std::string>& text,
                                        const std::vector<std::string>& colours, const ColourKey& key,
                                        Picture& picture) {
  if (auto problem = key_problem(key)) return problem;
  // The counts must agree before the loop below reads colours by the row numbers of the text.
  if (text.size() != colours.size()) {
    return "the text has " + counted(text.size(), "row") + " but the colours have " +
           counted(colours.size(), "row");
  }
  // Text is converted before its width is measured, because UTF-8 length is not cell count: "┌─┐"
  // is nine bytes but three cells. The colour rows are plain characters and can be measured as
  // they are.
  for (int row = 0; row < static_cast<int>(text.size()); ++row) {
    std::string bytes;
    if (auto problem = read_text_row(text, row, bytes)) return problem;
    picture.text.push_back(bytes);
  }
  if (picture.text.empty() || picture.text.front().empty()) return std::string("the picture has no cells");
  for (int row = 0; row < picture.height(); ++row) {
    const std::string index = "[" + std::to_string(row) + "]";
    const int text_width = static_cast<int>(picture.text[row].size());
    const int colour_width = static_cast<int>(colours[row].size());
    if (text_width != picture.width()) {
      return "text" + index + " is " + counted(text_width, "cell") + " wide but text[0] is " +
             std::to_string(picture.width());
    }
    if (colour_width != picture.width()) {
      return "colours" + index + " is " + counted(colour_width, "cell") + " wide but text" + index + " is " +
             std::to_string(picture.width());
    }
    for (int col = 0; col < colour_width; ++col) {
      const char c = colours[row][col];
      // This check is what lets the comparison call key.at for a colour without meeting a missing
      // entry.
      if (c != kAnyColour && !key.contains(c)) {
        return "colours" + index + "[" + std::to_string(col) + "] is '" + c + "', which the key lacks";
      }
    }
  }
  picture.colours = colours;
  return std::nullopt;
}

// Why a rectangle does not fit the screen, if it does not.
std::optional<std::string> outside_screen(int top, int left, int height, int width) {
  if (top >= 0 && left >= 0 && top + height <= kScreenRows && left + width <= kScreenCols)
    return std::nullopt;
  // Both ends are inclusive, hence the minus one: 10 rows from row 20 are printed as "20 to 29".
  const auto span = [](int first, int count) {
    return std::to_string(first) + " to " + std::to_string(first + count - 1);
  };
  return "rows " + span(top, height) + " and cols " + span(left, width) + " go beyond the screen's rows " +
         span(0, kScreenRows) + " and cols " + span(0, kScreenCols);
}

// Names attributes by the key's characters, and collects the attributes the
// key lacks with the cells that hold them.
class ColourNamer {
 public:
  explicit ColourNamer(const ColourKey& key) {
    // emplace keeps the first name for an attribute. The key is ordered by character, so if 'a'
    // and 'b' both stand for 0x14, cells of 0x14 are named 'a'.
    for (const auto& [name, attr] : key) names_.emplace(attr, name);
  }

  char name(Attribute attr, int row, int col) {
    if (auto found = names_.find(attr); found != names_.end()) return found->second;
    // try_emplace stores the position and a count of 0 only at the first sight of an attribute;
    // later cells find that entry and just raise the count. The callers go row by row from the
    // left, so the stored cell is the topmost, and the leftmost in its row.
    ++unknown_.try_emplace(attr, Unknown{row, col, 0}).first->second.cells;
    return kUnknownColour;
  }

  // Writes the attributes the key lacks, each with its first cell.
  void write_unknown(std::ostream& out) const {
    if (unknown_.empty()) return;
    out << "attributes the key lacks (" << kUnknownColour << "):";
    const char* separator = " ";
    for (const auto& [attr, where] : unknown_) {
      out << separator << hex(attr) << " at row " << where.row << " col " << where.col;
      // The first cell is already named by its position, so three cells read as "and 2 more
      // cells".
      if (where.cells > 1) out << " and " << counted(where.cells - 1, "more cell");
      separator = "; ";
    }
    out << '\n';
  }

 private:
  struct Unknown {
    int row;
    int col;
    int cells;
  };
  std::map<Attribute, char> names_;
  std::map<Attribute, Unknown> unknown_;
};

std::string printed_cell(char32_t glyph) {
  std::string out;
  // The backslash becomes part of the printed cell, so a quote on the screen is one cell but two
  // printed columns. The caret line has to allow for that.
  if (glyph == U'"' || glyph == U'\\') out += '\\';
  append_utf8(out, glyph);
  return out;
}

// The columns a printed cell takes: one for each code point.
int columns_of(const std::string& cell) {
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts code points.
  // "═" gives 1, and an escaped quote gives 2.
  return static_cast<int>(std::count_if(cell.begin(), cell.end(), [](char b) { return (b & 0xC0) != 0x80; }));
}

PrintedRow printed_text(std::string_view bytes) {
  PrintedRow row;
  // The bytes are taken as unsigned char so that those from 0x80 up do not turn negative on their
  // way to the glyph lookup.
  for (const unsigned char byte : bytes) row.push_back(printed_cell(cp437_to_unicode(byte)));
  return row;
}

PrintedRow printed_colours(std::string_view grid) {
  PrintedRow row;
  for (const unsigned char c : grid) row.push_back(printed_cell(c));
  return row;
}

void write_literal(std::ostream& out, const PrintedRow& row) {
  out << '"';
  for (const auto& cell : row) out << cell;
  out << '"';
}

bool any(const std::vector<bool>& marks) {
  return std::find(marks.begin(), marks.end(), true) != marks.end();
}

// Writes rows under a title, each led by its screen row and, if it differs,
// by '>'; with carets, a line of '^' under the differing cells follows.
void write_rows(std::ostream& out, const std::string& title, int top, const std::vector<PrintedRow>& rows,
                const Marks& marks, bool carets) {
  out << title << ":\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool differs = any(marks[r]);
    char lead[16];
    // With a row number of one or two digits the lead is seven characters, such as "  > 12 ". The
    // caret line measures it and adds one for the opening quote.
    std::snprintf(lead, sizeof lead, "  %c %2d ", differs ? '>' : ' ', top + static_cast<int>(r));
    out << lead;
    write_literal(out, rows[r]);
    out << '\n';
    if (!carets || !differs) continue;
    std::string line(std::string_view(lead).size() + 1, ' ');
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      line.append(columns_of(rows[r][c]), marks[r][c] ? '^' : ' ');
    // Only rows with a mark get this far, so the line holds at least one '^' and the search finds
    // it.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

// Writes the expected and actual rows, or the rows once if they agree.
void write_pair(std::ostream& out, const std::string& what, int top, const std::vector<PrintedRow>& expected,
                const std::vector<PrintedRow>& actual, const Marks& marks) {
  if (std::none_of(marks.begin(), marks.end(), any)) {
    write_rows(out, what + " as expected", top, expected, marks, false);
    return;
  }
  write_rows(out, what + " expected", top, expected, marks, false);
  write_rows(out, what + " actual", top, actual, marks, true);
}

}  // namespace

testing::AssertionResult shows_picture(const ScreenImage& screen, int top, int left,
                                       const std::vector<std::string>& text,
                                       const std::vector<std::string>& colours, const ColourKey& key) {
  Picture picture;
  if (auto problem = read_picture(text, colours, key, picture)) {
    return testing::AssertionFailure() << "malformed picture: " << *problem;
  }
  if (auto problem = outside_screen(top, left, picture.height(), picture.width())) {
    return testing::AssertionFailure() << "malformed picture: " << *problem;
  }
  ColourNamer namer(key);
  std::vector<PrintedRow> expected_text, actual_text, expected_colours, actual_colours;
  Marks text_marks, colour_marks;
  bool differs = false;
  for (int r = 0; r < picture.height(); ++r) {
    // The actual grid starts as a copy of the expected one. Cells that match or do not matter keep
    // their character, so the two printed grids differ in colour only where the check failed, and
    // the list of unknown attributes covers only those cells.
    std::string actual_bytes, actual_grid = picture.colours[r];
    text_marks.emplace_back();
    colour_marks.emplace_back();
    for (int c = 0; c < picture.width(); ++c) {
      const Cell& cell = screen.at(top + r, left + c);
      const char wanted = picture.colours[r][c];
      const bool wrong_char = cell.ch != static_cast<std::uint8_t>(picture.text[r][c]);
      // The test for the blank must come first: the key has no entry for it, and at() would throw.
      const bool wrong_colour = wanted != kAnyColour && key.at(wanted) != cell.attr;
      actual_bytes += static_cast<char>(cell.ch);
      if (wrong_colour) actual_grid[c] = namer.name(cell.attr, top + r, left + c);
      text_marks.back().push_back(wrong_char);
      colour_marks.back().push_back(wrong_colour);
      differs = differs || wrong_char || wrong_colour;
    }
    expected_text.push_back(printed_text(picture.text[r]));
    actual_text.push_back(printed_text(actual_bytes));
    expected_colours.push_back(printed_colours(picture.colours[r]));
    actual_colours.push_back(printed_colours(actual_grid));
  }
  if (!differs) return testing::AssertionSuccess();

  std::ostringstream out;
  out << "the window at row " << top << " col " << left << ", " << counted(picture.height(), "row") << " of "
      << counted(picture.width(), "cell") << ", differs ('>' marks a differing row, '^' a cell):\n";
  write_pair(out, "text", top, expected_text, actual_text, text_marks);
  write_pair(out, "colours", top, expected_colours, actual_colours, colour_marks);
  namer.write_unknown(out);
  return testing::AssertionFailure() << out.str();
}

std::string picture_of(const ScreenImage& screen, int top, int left, int height, int width,
                       const ColourKey& key) {
  if (auto problem = key_problem(key)) return "no picture: " + *problem + "\n";
  if (auto problem = outside_screen(top, left, height, width)) return "no picture: " + *problem + "\n";
  ColourNamer namer(key);
  std::ostringstream text, colours;
  for (int r = top; r < top + height; ++r) {
    std::string bytes, grid;
    for (int c = left; c < left + width; ++c) {
      bytes += static_cast<char>(screen.at(r, c).ch);
      // Here each cell is named, with no expected grid to fall back on. A '?' in the result has to
      // be replaced or its attribute added to the key under another character before the picture
      // can be used, since shows_picture rejects it as malformed.
      grid += namer.name(screen.at(r, c).attr, r, c);
    }
    text << "  ";
    write_literal(text, printed_text(bytes));
    // The comma after each literal lets the rows be pasted straight into a braced list.
    text << ",\n";
    colours << "  ";
    write_literal(colours, printed_colours(grid));
    colours << ",\n";
  }
  std::ostringstream out;
  out << "text:\n" << text.str() << "colours:\n" << colours.str();
  namer.write_unknown(out);
  return out.str();
}

}  // namespace zk::test
