/*
 * Converts a menu book to and from text: a page count, then for each page its name and three lines
 * per choice. Parsing pulls the lines through one LineReader, whose position moves with each read,
 * so fields must be read in the order format_menu_text writes them. The pages are filled in a
 * copy, and the caller's book changes only when the whole text was accepted.
 */
#include "model/menu_file.h"

#include <cctype>

namespace zk {
namespace {

// Reads the text line by line as the program always has: a line ends at a
// line feed or at the end of the text, and after the end every line is empty.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The number of the line read last, counted from 1, for fault messages.
  int line_number() const { return line_; }

  std::string_view next_line() {
    ++line_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    // At the end of the text start equals the size, for which substr still gives an empty view. A
    // carriage return stays in the line and counts towards its width.
    std::string_view line = text_.substr(start, pos_ - start);
    if (pos_ < text_.size()) ++pos_;  // the line feed
    return line;
  }

  // The page count: white space skipped, a decimal integer, then at most
  // four further characters up to and including the line end. The number's
  // text is kept as it stands, for messages.
  std::optional<long> count(std::string_view& as_written) {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      // Blank lines before the count are counted too, so faults name the right line.
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    ++line_;
    std::size_t end = pos_;
    if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
    const std::size_t digits = end;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
    // pos_ still stands at the unreadable text here, so rest_of_line can quote it.
    if (end == digits) return std::nullopt;
    as_written = text_.substr(pos_, end - pos_);
    long value = 0;
    // Stopping above 1000 prevents overflow and still leaves the value out of range: "123456" ends
    // as 1234.
    for (std::size_t i = digits; i < end && value <= 1000; ++i) value = value * 10 + (text_[i] - '0');
    if (text_[pos_] == '-') value = -value;
    pos_ = end;
    // After "3\n" one character is taken. After "3 abc\n" the four are used up before the line
    // feed, so the next line read is empty.
    for (int taken = 0; taken < 4 && pos_ < text_.size(); ++taken) {
      if (text_[pos_++] == '\n') break;
    }
    return value;
  }

  std::string_view rest_of_line() const {
    const std::size_t end = text_.find('\n', pos_);
    return text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

}  // namespace

std::optional<MenuFileFault> parse_menu_text(std::string_view text, MenuBook& book) {
  LineReader reader(text);
  std::string_view count_text;
  const auto count = reader.count(count_text);
  if (!count) {
    return MenuFileFault{
        reader.line_number(),
        "the page count \"" + std::string(reader.rest_of_line().substr(0, 20)) + "\" is not a number"};
  }
  // The message quotes the text as written, because the value of a long number is cut short.
  if (*count < 1 || *count > kMaxPages) {
    return MenuFileFault{reader.line_number(),
                         "the page count " + std::string(count_text) + " is outside 1 to 10"};
  }

  std::optional<MenuFileFault> fault;
  auto read_field = [&](auto& field, std::size_t width, const char* what) {
    const std::string_view line = reader.next_line();
    // Only the first fault is kept; reading goes on, but the message names the earliest line.
    if (line.size() > width && !fault) {
      fault = MenuFileFault{reader.line_number(),
                            std::string(what) + " is longer than " + std::to_string(width) + " characters"};
    }
    field.assign(line);
  };

  // Starting from the book keeps the contents of pages beyond the new count.
  MenuBook parsed = book;
  parsed.page_count = static_cast<int>(*count);
  // A text that ends early gives empty fields for the rest and is no fault.
  for (int p = 1; p <= parsed.page_count; ++p) {
    MenuPage& page = parsed.page(p);
    read_field(page.name, kPageNameWidth, "the page name");
    for (Choice& choice : page.slots) {
      // read_field only assigns, so the name takes a detour through set_name to get its padding.
      FixedText<kChoiceNameWidth> name;
      read_field(name, kChoiceNameWidth, "the choice name");
      choice.set_name(name.view());
      read_field(choice.description, kDescriptionWidth, "the choice description");
      read_field(choice.path, kPathWidth, "the choice path");
    }
  }
  if (fault) return fault;
  // The page and choice on screen, the file name and the clipboard stay as they were.
  book.page_count = parsed.page_count;
  book.pages = parsed.pages;
  return std::nullopt;
}

std::string format_menu_text(const MenuBook& book) {
  std::string text = std::to_string(book.page_count) + "\n";
  for (int p = 1; p <= book.page_count; ++p) {
    const MenuPage& page = book.page(p);
    text.append(page.name.view()).append("\n");
    for (const Choice& choice : page.slots) {
      // The name goes out with its padding, 30 characters, which is just the width that parsing
      // accepts.
      text.append(choice.name.view()).append("\n");
      text.append(choice.description.view()).append("\n");
      text.append(choice.path.view()).append("\n");
    }
  }
  return text;
}

}  // namespace zk
