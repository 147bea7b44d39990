/*
 * Reads a menu source line by line into the caller's MenuBook, choosing what to do by the keyword
 * each line begins with. A page line opens the next page, a choice line picks a slot on it, and
 * the lines after that fill the slot through the choice pointer. The first problem ends the
 * reading, and what was stored before it stays in the book.
 */
#include "tools/menu_text.h"

#include <array>
#include <cctype>
#include <sstream>

#include "platform/base/text_format.h"
#include "platform/base/utf8_to_cp437.h"

namespace zk {
namespace {

// Shortens the text only when the prefix matches, so several keywords can be tried in turn on the
// same line.
bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The text for a field of the width, in code page 437 (the characters the
// screen shows). Returns an empty string, else what is wrong.
std::string field_text(std::string_view utf8, std::size_t width, const char* what, std::string& text) {
  std::string reason;
  const auto cp437 = utf8_to_cp437(trim_white_space(utf8), reason);
  if (!cp437) return reason;
  if (cp437->size() > width) {
    return std::string(what) + " is longer than " + std::to_string(width) + " characters";
  }
  text = *cp437;
  return "";
}

}  // namespace

std::string parse_menu_source(std::string_view input, MenuBook& book) {
  book.page_count = 0;
  Choice* choice = nullptr;
  // Indexed by slot number from 1, hence the extra entry.
  std::array<int, kChoicesPerPage + 1> slot_lines{};  // the line that gave each slot of the page, 0: none yet
  std::istringstream lines{std::string(input)};
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    std::string_view line = trim_white_space(raw);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty() || line.front() == '#') continue;
    std::string text;
    const auto take = [&](std::string_view utf8, std::size_t width, const char* what) {
      const std::string problem = field_text(utf8, width, what, text);
      return problem.empty() ? problem : where + problem;
    };
    if (take_prefix(line, "page:")) {
      if (book.page_count == kMaxPages) return where + "a menu holds at most 10 pages";
      if (auto problem = take(line, kPageNameWidth, "the page name"); !problem.empty()) return problem;
      // Pages are cleared as they are taken into use, so a book filled before keeps nothing old
      // within page_count.
      MenuPage& page = book.page(++book.page_count);
      page.clear();
      page.name = text;
      // Until this page has a choice, description: and path: lines are refused rather than added
      // to the page before.
      choice = nullptr;
      slot_lines.fill(0);
    } else if (take_prefix(line, "choice")) {
      const std::size_t colon = line.find(':');
      const std::string_view digit = trim_white_space(line.substr(0, colon));
      if (book.page_count == 0) return where + "a choice needs a page: line above it";
      // This must precede the use of colon + 1 below, which would wrap to 0 if there were no
      // colon. The cast is needed because isdigit is undefined for negative values, which bytes of
      // UTF-8 can be.
      if (colon == std::string_view::npos || digit.size() != 1 ||
          !std::isdigit(static_cast<unsigned char>(digit[0]))) {
        return where + "expected \"choice N: NAME\" with N from 0 to 9";
      }
      const int slot = digit[0] == '0' ? 10 : digit[0] - '0';
      if (const int first = slot_lines[static_cast<std::size_t>(slot)]; first != 0) {
        return where + "choice " + std::string(digit) + " is given twice on this page (first on line " +
               std::to_string(first) + ")";
      }
      slot_lines[static_cast<std::size_t>(slot)] = number;
      const std::string_view name = line.substr(colon + 1);
      if (auto problem = take(name, kChoiceNameWidth, "the choice name"); !problem.empty()) return problem;
      // Set only after the name has fitted; the description and path lines that follow write
      // through it.
      choice = &book.page(book.page_count).slot(slot);
      choice->set_name(text);
    } else if (take_prefix(line, "description:")) {
      if (!choice) return where + "a description needs a choice: line above it";
      if (auto problem = take(line, kDescriptionWidth, "the description"); !problem.empty()) return problem;
      choice->description = text;
    } else if (take_prefix(line, "path:")) {
      if (!choice) return where + "a path needs a choice: line above it";
      if (auto problem = take(line, kPathWidth, "the path"); !problem.empty()) return problem;
      choice->path = text;
    } else {
      return where + "expected page:, choice N:, description: or path:";
    }
  }
  if (book.page_count == 0) return "the menu has no page: line";
  return "";
}

}  // namespace zk
