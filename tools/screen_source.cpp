/*
 * Builds a stored screen from a source whose first command sets the area and whose further
 * commands paint on it in order, later ones over earlier ones. A picture sets characters and
 * attributes, while a chart changes attributes only, so a chart meant to colour a picture has to
 * come after it. All commands draw lines from one SourceReader, which keeps the place in the text
 * and the line number for messages.
 */
#include "tools/screen_source.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/base/utf8_to_cp437.h"

namespace zk {
namespace {

constexpr Attribute kBlankAttr = 7;
constexpr int kBackgrounds = 8, kForegrounds = 16, kBlockColumns = 3;
// 8 blocks of 3 columns with a gap after each but the last: 8 * 4 - 1 = 31.
constexpr int kChartColumns = kBackgrounds * (kBlockColumns + 1) - 1;

// The words are views into the line, so they last only as long as the source text does.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word has no blank after it; npos is then cut to the line's size.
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
    // The first test catches a number too large for an int, the second one with something after
    // it, such as "12x".
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    numbers.push_back(value);
  }
  return numbers;
}

// Passed by reference to the commands, so that when read_picture has taken its rows the main loop
// carries on after "end". Problems are reported at the line taken last.
class SourceReader {
 public:
  explicit SourceReader(std::string_view text) : rest_(text) {}

  bool next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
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

// All edges are inclusive: 16 rows from row 2 end at row 17, hence the - 1.
bool fits(const StoredScreen& screen, int top, int left, int height, int width) {
  return top >= screen.top && left >= screen.left && top + height - 1 <= screen.bottom &&
         left + width - 1 <= screen.right;
}

// Cells are stored row by row from the area's top left corner. In an area 10 wide that starts at
// row 5, column 10, the cell at row 6, column 12 has index 1 * 10 + 2 = 12. The position must lie
// within the area, which callers check first.
Cell& cell_at(StoredScreen& screen, int row, int col) {
  return screen.cells[static_cast<std::size_t>((row - screen.top) * screen.width() + (col - screen.left))];
}

std::string read_area(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.size() != 4) return source.problem("expected \"area TOP LEFT BOTTOM RIGHT\"");
  screen.top = numbers[0];
  screen.left = numbers[1];
  screen.bottom = numbers[2];
  screen.right = numbers[3];
  // The edges are already stored when they are checked, so a refused area leaves them in the
  // screen.
  if (screen.top < 0 || screen.left < 0 || screen.empty() || !screen.on_screen()) {
    return source.problem("the area must be a rectangle on the 25 by 80 screen");
  }
  // Every cell starts blank, so whatever no picture covers stays a space in kBlankAttr.
  screen.cells.assign(static_cast<std::size_t>(screen.width() * screen.height()), {' ', kBlankAttr});
  return "";
}

std::string read_picture(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.size() != 1 || numbers[0] < 0 || numbers[0] > 255) {
    return source.problem("expected \"picture ATTRIBUTE\" with an attribute from 0 to 255");
  }
  const auto attr = static_cast<Attribute>(numbers[0]);
  std::string_view line;
  // Rows are taken as they stand, so leading spaces and a # belong to the picture. Only "end" or a
  // problem leaves the loop; a picture with fewer rows leaves the rest of the area as it was.
  for (int row = screen.top;; ++row) {
    if (!source.next(line)) return source.problem("the picture has no \"end\"");
    // Tested before the row count, because after a picture that fills the area row is already one
    // past the bottom.
    if (line == "end") return "";
    if (row > screen.bottom) return source.problem("the picture has more rows than the area");
    std::string reason;
    std::optional<std::string> cells = utf8_to_cp437(line, reason);
    if (!cells) return source.problem(reason);
    if (static_cast<int>(cells->size()) > screen.width())
      return source.problem("the row is wider than the area");
    // Short rows are filled with spaces, which gives the attribute to the row's full width.
    cells->resize(static_cast<std::size_t>(screen.width()), ' ');
    for (int col = screen.left; col <= screen.right; ++col) {
      const char ch = (*cells)[static_cast<std::size_t>(col - screen.left)];
      cell_at(screen, row, col) = {static_cast<std::uint8_t>(ch), attr};
    }
  }
}

std::string read_chart(SourceReader& source, const std::vector<int>& numbers, StoredScreen& screen) {
  if (numbers.size() != 2) return source.problem("expected \"chart ROW COLUMN\"");
  const int top = numbers[0], left = numbers[1];
  if (!fits(screen, top, left, kForegrounds, kChartColumns)) {
    return source.problem("the chart does not fit in the area");
  }
  for (int foreground = 0; foreground < kForegrounds; ++foreground) {
    for (int background = 0; background < kBackgrounds; ++background) {
      for (int i = 0; i < kBlockColumns; ++i) {
        // Each background starts 4 columns after the one before: the middle column of background 2
        // is left + 2 * 4 + 1 = left + 9.
        const int col = left + background * (kBlockColumns + 1) + i;
        // The background goes in the high four bits: background 1 with foreground 14 gives 30, and
        // the largest value is 7 * 16 + 15 = 127.
        cell_at(screen, top + foreground, col).attr = static_cast<Attribute>(background * 16 + foreground);
      }
    }
  }
  return "";
}

}  // namespace

std::string parse_screen_source(std::string_view text, StoredScreen& screen) {
  SourceReader source(text);
  bool have_area = false;
  std::string_view line;
  while (source.next(line)) {
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty() || words.front().front() == '#') continue;
    const std::string keyword(words.front());
    if (keyword != "area" && keyword != "picture" && keyword != "chart") {
      return source.problem("unknown keyword \"" + keyword + "\"");
    }
    if (keyword == "area" && have_area) return source.problem("a second area");
    // Pictures and charts need the area's edges and its allocated cells.
    if (keyword != "area" && !have_area) return source.problem("the area must come first");
    const auto numbers = numbers_after_keyword(words);
    if (!numbers) return source.problem("expected numbers after \"" + keyword + "\"");
    const std::string problem = keyword == "area"      ? read_area(source, *numbers, screen)
                                : keyword == "picture" ? read_picture(source, *numbers, screen)
                                                       : read_chart(source, *numbers, screen);
    if (!problem.empty()) return problem;
    // Right after any command, since only an area gets this far while the flag is still false.
    have_area = true;
  }
  if (!have_area) return "the source has no area";
  return "";
}

}  // namespace zk
