#include "tools/menu_text.h"

#include <cctype>
#include <sstream>

#include "platform/base/text_format.h"

namespace zk {
namespace {

bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::string parse_menu_source(std::string_view input, MenuBook& book) {
  book.page_count = 0;
  Choice* choice = nullptr;
  std::istringstream lines{std::string(input)};
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    std::string_view line = trim_white_space(raw);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty() || line.front() == '#') continue;
    auto fits = [&](std::string_view value, std::size_t width, const char* what) {
      return value.size() <= width
                 ? std::string()
                 : where + what + " is longer than " + std::to_string(width) + " characters";
    };
    if (take_prefix(line, "page:")) {
      if (book.page_count == kMaxPages) return where + "a menu holds at most 10 pages";
      const std::string_view name = trim_white_space(line);
      if (auto problem = fits(name, kPageNameWidth, "the page name"); !problem.empty()) return problem;
      MenuPage& page = book.page(++book.page_count);
      page.clear();
      page.name = name;
      choice = nullptr;
    } else if (take_prefix(line, "choice")) {
      const std::size_t colon = line.find(':');
      const std::string_view digit = trim_white_space(line.substr(0, colon));
      if (book.page_count == 0) return where + "a choice needs a page: line above it";
      if (colon == std::string_view::npos || digit.size() != 1 ||
          !std::isdigit(static_cast<unsigned char>(digit[0]))) {
        return where + "expected \"choice N: NAME\" with N from 0 to 9";
      }
      const std::string_view name = trim_white_space(line.substr(colon + 1));
      if (auto problem = fits(name, kChoiceNameWidth, "the choice name"); !problem.empty()) return problem;
      const int slot = digit[0] == '0' ? 10 : digit[0] - '0';
      choice = &book.page(book.page_count).slot(slot);
      choice->set_name(name);
    } else if (take_prefix(line, "description:")) {
      if (!choice) return where + "a description needs a choice: line above it";
      const std::string_view text = trim_white_space(line);
      if (auto problem = fits(text, kDescriptionWidth, "the description"); !problem.empty()) return problem;
      choice->description = text;
    } else if (take_prefix(line, "path:")) {
      if (!choice) return where + "a path needs a choice: line above it";
      const std::string_view text = trim_white_space(line);
      if (auto problem = fits(text, kPathWidth, "the path"); !problem.empty()) return problem;
      choice->path = text;
    } else {
      return where + "expected page:, choice N:, description: or path:";
    }
  }
  if (book.page_count == 0) return "the menu has no page: line";
  return "";
}

}  // namespace zk
