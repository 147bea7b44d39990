/*
 * Converts a stored screen between its file form and a readable source made of an area, pictures
 * and charts. When reading, parse_screen_source passes one SourceReader to the handler of each
 * keyword: the area creates the cells, pictures set characters and attributes, and a chart sets
 * attributes only. Later commands paint over earlier ones, so their order matters. When writing,
 * format_screen_source looks for a chart, splits the rows into pieces of one attribute, and puts
 * the pictures in an order that paints the same cells again.
 */
#include "tools/screen_source.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/base/utf8_to_cp437.h"

namespace zk {
namespace {

constexpr Attribute kBlankAttr = 7;
constexpr int kBackgrounds = 8, kForegrounds = 16, kBlockColumns = 3;
// Eight blocks of three columns with a single column between neighbours: 8 * 4 - 1 = 31, as no gap
// follows the last block.
constexpr int kChartColumns = kBackgrounds * (kBlockColumns + 1) - 1;

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // After the last word find_first_of gives npos, the largest size_t, so min makes the word end
    // with the line.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The numbers after the keyword, or nothing if one is not a number.
std::optional<std::vector<int>> numbers_after_keyword(const std::vector<std::string_view>& words) {
  std::vector<int> numbers;
  for (std::size_t i = 1; i < words.size(); ++i) {
    int value = 0;
    const std::string_view word = words[i];
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12x" is refused, as is a number too large for int. A
    // minus sign is accepted, which leaves the range checks to the handlers.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

// Hands out the lines and counts them. The handlers share one reader by reference, so the rows
// that read_picture takes are counted, and parsing goes on after its "end".
class SourceReader {
 public:
  explicit SourceReader(std::string_view text) : rest_(text) {}

  bool next(std::string_view& line) {
    // A line break at the very end of the text therefore yields no extra empty line, while an
    // empty line in the middle is still handed out.
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // The npos case needs its own branch: npos + 1 wraps to 0, and the last line would be handed
    // out again and again.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    ++number_;
    return true;
  }
  std::string problem(const std::string& what) const {
    return "line " + std::to_string(number_) + ": " + what;
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Tells whether a rectangle lies inside the area. The area's bottom and right belong to it, hence
// the - 1: a height of 1 ends on the row where it begins.
bool fits(const StoredScreen& screen, int top, int left, int height, int width) {
  return top >= screen.top && left >= screen.left && top + height - 1 <= screen.bottom &&
         left + width - 1 <= screen.right;
}

// Takes screen coordinates, not places within the area, and checks no bounds, so callers must stay
// inside. In the area 5 10 9 19, which is 10 wide, row 6 column 12 is cell 1 * 10 + 2 = 12.
Cell& cell_at(StoredScreen& screen, int row, int col) {
  return screen.cells[static_cast<std::size_t>((row - screen.top) * screen.width() + (col - screen.left))];
}

std::string read_area(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.size() != 4) return source.problem("expected \"area TOP LEFT BOTTOM RIGHT\"");
  screen.top = numbers[0];
  screen.left = numbers[1];
  screen.bottom = numbers[2];
  screen.right = numbers[3];
  if (screen.top < 0 || screen.left < 0 || screen.empty() || !screen.on_screen()) {
    return source.problem("the area must be a rectangle on the 25 by 80 screen");
  }
  // Cells that no picture covers stay blanks in attribute 7; format_screen_source relies on this
  // when it leaves out blank rows.
  screen.cells.assign(static_cast<std::size_t>(screen.width() * screen.height()), {' ', kBlankAttr});
  return "";
}

std::string read_picture(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.empty() || numbers.size() > 3 || numbers[0] < 0 || numbers[0] > 255) {
    return source.problem("expected \"picture ATTRIBUTE [ROW [COLUMN]]\" with an attribute from 0 to 255");
  }
  const auto attr = static_cast<Attribute>(numbers[0]);
  const int first_row = numbers.size() > 1 ? numbers[1] : screen.top;
  const int left = numbers.size() > 2 ? numbers[2] : screen.left;
  if (!fits(screen, first_row, left, 1, 1)) return source.problem("the picture begins outside the area");
  const int width = screen.right - left + 1;
  std::string_view line;
  for (int row = first_row;; ++row) {
    if (!source.next(line)) return source.problem("the picture has no \"end\"");
    // The test for "end" comes before the row check, so that a picture reaching the area's last
    // row can still be closed. Only a line of exactly these three letters closes it; " end" is a
    // row.
    if (line == "end") return "";
    if (row > screen.bottom) return source.problem("the picture has more rows than the area");
    std::string reason;
    std::optional<std::string> cells = utf8_to_cp437(line, reason);
    if (!cells) return source.problem(reason);
    if (static_cast<int>(cells->size()) > width) return source.problem("the row is wider than the area");
    // A short row is filled up to the area's right edge, and those blanks replace both character
    // and attribute of what was there. Pieces further right must therefore be painted afterwards.
    cells->resize(static_cast<std::size_t>(width), ' ');
    for (int col = left; col <= screen.right; ++col) {
      const char ch = (*cells)[static_cast<std::size_t>(col - left)];
      cell_at(screen, row, col) = {static_cast<std::uint8_t>(ch), attr};
    }
  }
}

// The attribute the chart at (top, left) gives the cell, or none where it
// gives none: outside it, or in a column between its blocks.
std::optional<Attribute> chart_attribute(int top, int left, int row, int col) {
  const int foreground = row - top, offset = col - left;
  if (foreground < 0 || foreground >= kForegrounds || offset < 0 || offset >= kChartColumns ||
      offset % (kBlockColumns + 1) == kBlockColumns) {
    return std::nullopt;
  }
  // The row gives the low four bits and the block the background. One row down at offset 5, the
  // block is 5 / 4 = 1 and the attribute 1 * 16 + 1 = 17; offset 3 is a gap.
  return static_cast<Attribute>(offset / (kBlockColumns + 1) * 16 + foreground);
}

std::string read_chart(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.size() != 2) return source.problem("expected \"chart ROW COLUMN\"");
  const int top = numbers[0], left = numbers[1];
  if (!fits(screen, top, left, kForegrounds, kChartColumns)) {
    return source.problem("the chart does not fit in the area");
  }
  for (int row = top; row < top + kForegrounds; ++row) {
    for (int col = left; col < left + kChartColumns; ++col) {
      // Only the attribute changes, so the characters set by earlier pictures stay. A picture
      // painted after the chart would replace its colours.
      if (const auto attr = chart_attribute(top, left, row, col)) cell_at(screen, row, col).attr = *attr;
    }
  }
  return "";
}

// Where a chart's colours stand on the screen, if they do anywhere.
std::optional<std::pair<int, int>> find_chart(StoredScreen& screen) {
  // Tries each position from the top left and takes the first where all block cells match; gap
  // columns may hold anything. A full 25 by 80 screen has 10 * 50 = 500 positions, and an area
  // smaller than the chart has none.
  for (int top = screen.top; top + kForegrounds - 1 <= screen.bottom; ++top) {
    for (int left = screen.left; left + kChartColumns - 1 <= screen.right; ++left) {
      bool all = true;
      for (int row = top; all && row < top + kForegrounds; ++row) {
        for (int col = left; all && col < left + kChartColumns; ++col) {
          const auto attr = chart_attribute(top, left, row, col);
          all = !attr || cell_at(screen, row, col).attr == *attr;
        }
      }
      if (all) return std::pair{top, left};
    }
  }
  return std::nullopt;
}

// A run of cells of one row in one attribute, its blanks at the end left
// to the blanks a picture row is filled with.
struct Piece {
  int col;
  Attribute attr;
  std::string cells;  // code page 437
};

// The pieces a row is written in, from its left column; the attribute a
// chart gives is no matter, so its cells take that of the piece they are in.
std::vector<Piece> pieces_of_row(StoredScreen& screen, int row,
                                 const std::optional<std::pair<int, int>>& chart) {
  std::vector<int> attrs;  // -1: the chart's
  for (int col = screen.left; col <= screen.right; ++col) {
    const bool charted = chart && chart_attribute(chart->first, chart->second, row, col);
    attrs.push_back(charted ? -1 : cell_at(screen, row, col).attr);
  }
  // Chart cells at the start of the row take the first attribute known, and later ones that of the
  // cell before them: -1 -1 7 -1 30 becomes 7 7 7 7 30. This keeps a chart from splitting the row
  // into needless pieces. A row wholly in the chart takes 7.
  const auto known = std::find_if(attrs.begin(), attrs.end(), [](int a) { return a >= 0; });
  int current = known == attrs.end() ? kBlankAttr : *known;
  for (int& attr : attrs) attr = attr < 0 ? current : (current = attr);

  std::vector<Piece> pieces;
  for (int col = screen.left; col <= screen.right; ++col) {
    const auto attr = static_cast<Attribute>(attrs[static_cast<std::size_t>(col - screen.left)]);
    if (pieces.empty() || pieces.back().attr != attr) pieces.push_back({col, attr, {}});
    pieces.back().cells += static_cast<char>(cell_at(screen, row, col).ch);
  }
  std::vector<Piece> written;
  for (Piece& piece : pieces) {
    // A piece of blanks only becomes empty but is kept, because its attribute still has to be
    // painted.
    piece.cells.erase(piece.cells.find_last_not_of(' ') + 1);
    // A row "end" would end its picture: its first cell goes alone.
    if (piece.cells == "end") {
      // "e" must come before "nd": its row is filled with blanks to the right edge, and "nd" then
      // paints over them from the next column.
      written.push_back({piece.col, piece.attr, "e"});
      piece = {piece.col + 1, piece.attr, "nd"};
    }
    written.push_back(std::move(piece));
  }
  return written;
}

// Leaves out the row and column where the reader's defaults supply them. A column can only follow
// a row, so a piece at column 5 of the top row in an area at 0 0 gives "picture 7 0 5".
std::string picture_line(int attr, int row, int col, const StoredScreen& screen) {
  std::string line = "picture " + std::to_string(attr);
  if (row != screen.top || col != screen.left) line += " " + std::to_string(row);
  if (col != screen.left) line += " " + std::to_string(col);
  return line + "\n";
}

}  // namespace

std::string parse_screen_source(std::string_view text, StoredScreen& screen) {
  SourceReader source(text);
  bool have_area = false;
  std::string_view line;
  while (source.next(line)) {
    const std::vector<std::string_view> words = words_of(line);
    // Comments and blank lines are skipped only between commands; inside a picture read_picture
    // takes them as rows.
    if (words.empty() || words.front().front() == '#') continue;
    const std::string keyword(words.front());
    if (keyword != "area" && keyword != "picture" && keyword != "chart") {
      return source.problem("unknown keyword \"" + keyword + "\"");
    }
    if (keyword == "area" && have_area) return source.problem("a second area");
    // The other handlers index the cells and test against the bounds that read_area sets up, so
    // neither may run before it.
    if (keyword != "area" && !have_area) return source.problem("the area must come first");
    const auto numbers = numbers_after_keyword(words);
    if (!numbers) return source.problem("expected numbers after \"" + keyword + "\"");
    const std::string problem = keyword == "area"      ? read_area(source, *numbers, screen)
                                : keyword == "picture" ? read_picture(source, *numbers, screen)
                                                       : read_chart(source, *numbers, screen);
    if (!problem.empty()) return problem;
    have_area = true;
  }
  if (!have_area) return "the source has no area";
  return "";
}

std::string format_screen_source(const StoredScreen& stored) {
  // The copy is needed because cell_at takes a screen that is not const.
  StoredScreen screen = stored;
  std::string text =
      "# A ZELTIK screen source, written by zkscreen --text; zkscreen turns it back\n"
      "# into the same screen file.\n\narea " +
      std::to_string(screen.top) + " " + std::to_string(screen.left) + " " + std::to_string(screen.bottom) +
      " " + std::to_string(screen.right) + "\n";
  if (screen.empty()) return text;
  const auto chart = find_chart(screen);
  // First pieces fill their rows to the right edge, so the other pieces go after all of them, and
  // the chart goes last, since pictures overwrite attributes.
  std::string rows, later;            // the pictures of the rows' first pieces, and the others'
  int open_attr = -1, next_row = -1;  // the picture being written, and the row it takes next
  for (int row = screen.top; row <= screen.bottom; ++row) {
    const std::vector<Piece> pieces = pieces_of_row(screen, row, chart);
    // The area already starts with such rows. Skipping one leaves next_row behind, so the next row
    // written opens a new picture with its own row number.
    if (pieces.size() == 1 && pieces[0].attr == kBlankAttr && pieces[0].cells.empty()) continue;
    const Piece& first = pieces.front();
    // Neighbouring rows whose first pieces share an attribute go into one picture. With rows 2 and
    // 3 in 7 and row 4 in 31, the first picture is closed before row 4 opens another.
    if (first.attr != open_attr || row != next_row) {
      if (open_attr >= 0) rows += "end\n";
      rows += picture_line(first.attr, row, screen.left, screen);
      open_attr = first.attr;
    }
    rows += cp437_to_source_utf8(first.cells) + "\n";
    next_row = row + 1;
    // The pieces of a row go out from left to right, each in a picture of its own, so each one
    // paints over the blank filling of the one before.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      later += picture_line(pieces[i].attr, row, pieces[i].col, screen) +
               cp437_to_source_utf8(pieces[i].cells) + "\nend\n";
    }
  }
  if (open_attr >= 0) rows += "end\n";
  text += rows + later;
  if (chart) text += "chart " + std::to_string(chart->first) + " " + std::to_string(chart->second) + "\n";
  return text;
}

std::string compile_screen_source(std::string_view text, std::string& screen_file) {
  StoredScreen screen;
  if (std::string problem = parse_screen_source(text, screen); !problem.empty()) return problem;
  screen_file = format_screen_file(screen);
  return "";
}

std::string screen_source_of_file(std::string_view screen_file, std::string& text) {
  const ScreenFileRead read = parse_screen_file(screen_file);
  // Both faults are turned into messages before text is assigned, so a file that is refused leaves
  // the caller's string unchanged.
  if (read.status == ScreenFileStatus::Short) return "the file ends before its last cell";
  if (read.status == ScreenFileStatus::OffScreen) return "its rectangle reaches beyond the screen";
  text = format_screen_source(read.screen);
  return "";
}

}  // namespace zk
