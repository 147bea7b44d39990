/*
 * Converts a menu between its readable source and the menu file, with a MenuBook as the form in
 * between. parse_menu_source reads line by line and remembers the current page and choice, so the
 * order of the lines decides what a value belongs to. format_menu_source walks the book and writes
 * lines that the parser accepts. The last two functions join these to the menu file's own reader
 * and writer. An empty returned string means success throughout.
 */
#include "tools/menu_text.h"

#include <array>
#include <cctype>
#include <sstream>

#include "model/menu_file.h"
#include "platform/base/text_format.h"
#include "platform/base/utf8_to_cp437.h"
#include "platform/os/dos_files.h"

namespace zk {
namespace {

// A line split at its first colon or bar: the keyword before it and the
// value after it, a bar's value up to the bar that ends the line. A line
// without either has no keyword.
struct SourceLine {
  // The keyword and value are views into the line, good only while the string behind it is
  // unchanged.
  std::string_view keyword;
  std::string_view value;
  bool fenced = false;
};

SourceLine split_source_line(std::string_view line) {
  // Only the first separator counts, so "path: C:\GAMES" keeps the colon in its value. A fenced
  // value still has its closing bar here; parse_menu_source checks and removes it.
  const std::size_t at = line.find_first_of(":|");
  if (at == std::string_view::npos) return {};
  SourceLine split{trim_white_space(line.substr(0, at)), line.substr(at + 1), line[at] == '|'};
  if (!split.fenced) split.value = trim_white_space(split.value);
  return split;
}

// The text for a field of the width, in code page 437 (the characters the
// screen shows). Returns an empty string, else what is wrong.
std::string field_text(std::string_view utf8, std::size_t width, const char* what, std::string& text) {
  std::string reason;
  const auto cp437 = utf8_to_cp437(utf8, reason);
  if (!cp437) return reason;
  // The width is measured after conversion, when each character is one byte: an é takes two bytes
  // in UTF-8 but one place in the field.
  if (cp437->size() > width) {
    return std::string(what) + " is longer than " + std::to_string(width) + " characters";
  }
  text = *cp437;
  return "";
}

// "keyword: value", or "keyword|value|" for a value with blanks at its ends.
std::string source_line(std::string_view keyword, std::string_view cp437) {
  const std::string value = cp437_to_source_utf8(cp437);
  if (value.empty()) return std::string(keyword) + ":\n";
  // Bars inside the value do no harm, as the parser removes only the last one: "a| " is written as
  // "path|a| |" and read back as "a| ".
  if (trim_white_space(value) != value) return std::string(keyword) + "|" + value + "|\n";
  return std::string(keyword) + ": " + value + "\n";
}

}  // namespace

std::string parse_menu_source(std::string_view input, MenuBook& book) {
  book.page_count = 0;
  Choice* choice = nullptr;
  std::array<int, kChoicesPerPage + 1> slot_lines{};  // the line that gave each slot of the page, 0: none yet
  std::istringstream lines{std::string(input)};
  std::string raw;
  // Blank lines and comments are counted too, so the number in a message is the line's place in
  // the whole source.
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string_view line = trim_white_space(raw);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty() || line.front() == '#') continue;
    SourceLine split = split_source_line(line);
    if (split.fenced) {
      // The line was trimmed before the split, so blanks after the closing bar are allowed.
      // "path||" gives an empty value, while "path|" is refused.
      if (!split.value.ends_with('|')) return where + "a value begun with | must end with | on its line";
      split.value.remove_suffix(1);
    }
    std::string text;
    const auto take = [&](std::size_t width, const char* what) {
      const std::string problem = field_text(split.value, width, what, text);
      return problem.empty() ? problem : where + problem;
    };
    const std::string_view keyword = split.keyword;
    if (keyword == "page") {
      if (book.page_count == kMaxPages) return where + "a menu holds at most 10 pages";
      if (auto problem = take(kPageNameWidth, "the page name"); !problem.empty()) return problem;
      MenuPage& page = book.page(++book.page_count);
      // The caller's book may hold an earlier menu, and only page_count was reset, so each page is
      // emptied as it begins.
      page.clear();
      page.name = text;
      // Without this a description straight after the page line would go to a choice of the page
      // before. Clearing the slot lines lets each page use the same numbers again.
      choice = nullptr;
      slot_lines.fill(0);
    } else if (keyword.starts_with("choice")) {
      // The 6 is the length of "choice". "choice 3" and "choice3" both leave "3", and "choices"
      // leaves "s", which the digit test refuses.
      const std::string_view digit = trim_white_space(keyword.substr(6));
      if (book.page_count == 0) return where + "a choice needs a page: line above it";
      if (digit.size() != 1 || !std::isdigit(static_cast<unsigned char>(digit[0]))) {
        return where + "expected \"choice N: NAME\" with N from 0 to 9";
      }
      // '0' becomes slot 10 and '1' to '9' become 1 to 9; format_menu_source reverses this with
      // slot % 10.
      const int slot = digit[0] == '0' ? 10 : digit[0] - '0';
      if (const int first = slot_lines[static_cast<std::size_t>(slot)]; first != 0) {
        return where + "choice " + std::string(digit) + " is given twice on this page (first on line " +
               std::to_string(first) + ")";
      }
      slot_lines[static_cast<std::size_t>(slot)] = number;
      if (auto problem = take(kChoiceNameWidth, "the choice name"); !problem.empty()) return problem;
      choice = &book.page(book.page_count).slot(slot);
      choice->set_name(text);
    } else if (keyword == "description") {
      if (!choice) return where + "a description needs a choice: line above it";
      if (auto problem = take(kDescriptionWidth, "the description"); !problem.empty()) return problem;
      choice->description = text;
    } else if (keyword == "path") {
      if (!choice) return where + "a path needs a choice: line above it";
      if (auto problem = take(kPathWidth, "the path"); !problem.empty()) return problem;
      choice->path = text;
    } else {
      return where + "expected page:, choice N:, description: or path:";
    }
  }
  if (book.page_count == 0) return "the menu has no page: line";
  return "";
}

std::string format_menu_source(const MenuBook& book) {
  std::string text =
      "# A ZELTIK menu source, written by zkmenu --text; zkmenu turns it back\n"
      "# into the same menu file.\n";
  for (int p = 1; p <= book.page_count; ++p) {
    const MenuPage& page = book.page(p);
    text += "\n" + source_line("page", page.name.view());
    for (int slot = 1; slot <= kChoicesPerPage; ++slot) {
      const Choice& choice = page.slot(slot);
      // The name is always padded to its width; its blanks at the end say nothing.
      std::string_view name = choice.name.view();
      // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which
      // leaves an empty name.
      name = name.substr(0, name.find_last_not_of(' ') + 1);
      // A slot without a name is still written if it has a description or a path, since those
      // lines need a choice line above them.
      if (name.empty() && choice.description.empty() && choice.path.empty()) continue;
      text += source_line("choice " + std::to_string(slot % 10), name);
      if (!choice.description.empty()) text += "  " + source_line("description", choice.description.view());
      if (!choice.path.empty()) text += "  " + source_line("path", choice.path.view());
    }
  }
  return text;
}

std::string compile_menu_source(std::string_view text, std::string& menu_file) {
  MenuBook book;
  // On a fault the function returns before menu_file is assigned, so the caller's string keeps its
  // old content.
  if (std::string problem = parse_menu_source(text, book); !problem.empty()) return problem;
  menu_file = dos::to_dos_text(format_menu_text(book));
  return "";
}

std::string menu_source_of_file(std::string_view menu_file, std::string& text) {
  MenuBook book;
  if (const auto fault = parse_menu_text(dos::from_dos_text(menu_file), book)) {
    return "line " + std::to_string(fault->line) + ": " + fault->what;
  }
  text = format_menu_source(book);
  return "";
}

}  // namespace zk
