/*
 * Turns help sources into help files and back, with a list of categories, each holding pages of
 * lines, as the form in between. Compiling reads the source line by line through SourceParser,
 * which converts and checks each line as it comes, and then lays out index and texts in one go.
 * The way back reads the index, follows each offset to its text and writes the lines with escapes
 * that the parser undoes. Lines in the list are code page 437 without their line feed. Functions
 * that can fail return the problem as text, empty for success.
 */
#include "platform/help/format/help_source.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/base/text_format.h"
#include "platform/base/utf8_to_cp437.h"
#include "platform/help/format/help_file_format.h"

namespace zk {
namespace {

// Checked by close_page once the empty lines at the page's end are gone.
constexpr int kPageLines = 16;
constexpr int kLineColumns = 61;
constexpr std::string_view kIndexLine = "*Index\n";

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The line with its escapes replaced by the bytes they stand for and the
// rest in code page 437, or nothing, with the reason, when it cannot be.
std::optional<std::string> unescape(std::string_view line, std::string& reason) {
  std::string bytes;
  std::size_t plain = 0;  // where the text not yet converted begins
  // Converts the stretch from plain up to end. Escapes add their bytes to the result directly,
  // past this conversion, so \xB0 gives the byte 0xB0 whatever the encoding.
  const auto convert_plain = [&](std::size_t end) {
    const auto converted = utf8_to_cp437(line.substr(plain, end - plain), reason);
    if (converted) bytes += *converted;
    return converted.has_value();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') continue;
    if (!convert_plain(i)) return std::nullopt;
    // A backslash at the end of the line yields '\0' here and ends in the default case as an
    // unknown escape.
    const char what = i + 1 < line.size() ? line[++i] : '\0';
    switch (what) {
      case '\\':
      case '#':
      case '@':
        bytes += what;
        break;
      case 't':
        bytes += '\t';
        break;
      case 'e':
        bytes += help_file::kEscape;
        break;
      case 'x': {
        const auto high = i + 1 < line.size() ? hex_digit(line[i + 1]) : std::nullopt;
        const auto low = i + 2 < line.size() ? hex_digit(line[i + 2]) : std::nullopt;
        if (!high || !low) {
          reason = "\\x needs two hexadecimal digits";
          return std::nullopt;
        }
        bytes += static_cast<char>(*high * 16 + *low);
        // Moves to the second digit; plain then starts just behind it.
        i += 2;
        break;
      }
      default:
        reason = "unknown escape \\" + std::string(1, what) + " (a backslash is written \\\\)";
        return std::nullopt;
    }
    plain = i + 1;
  }
  if (!convert_plain(line.size())) return std::nullopt;
  return bytes;
}

// The widest column the line reaches in the help window.
int line_width(std::string_view line) {
  // Carriage return, backspace and the C command can move the column back, so the widest one is
  // kept apart from the current one.
  int col = 0, widest = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    switch (line[i]) {
      case '^':
        // A pair takes one column, a single ^ none, since it is a marker and is not shown.
        if (i + 1 < line.size() && line[i + 1] == '^') ++col, ++i;
        break;
      case '\t':
        // Goes to the next multiple of 8: from column 3 to 8, and from 8 to 16.
        col = (col / 8 + 1) * 8;
        break;
      case '\b':
        col = std::max(col - 1, 0);
        break;
      case '\r':
        col = 0;
        break;
      case '\a':
        break;
      case help_file::kEscape: {
        const char command = i + 1 < line.size() ? line[i + 1] : '\0';
        // An unknown command letter gives -1, taken as no arguments; the letter itself is still
        // stepped over.
        const int count = std::max(help_file::command_arguments(command), 0);
        const std::string_view arguments =
            line.substr(std::min(i + 2, line.size()), static_cast<std::size_t>(count));
        // A command cut short by the end of the line has fewer arguments than it needs and moves
        // nothing.
        if (command == 'D' && arguments.size() == 2) col += static_cast<std::uint8_t>(arguments[1]);
        if (command == 'C' && arguments.size() == 1) col = static_cast<std::uint8_t>(arguments[0]);
        i += 1 + arguments.size();
        break;
      }
      default:
        ++col;
        break;
    }
    widest = std::max(widest, col);
  }
  return widest;
}

// Why the line cannot stand in a help file as it is, or "".
std::string line_problem(std::string_view line) {
  using help_file::Mark;
  if (const Mark mark = help_file::mark_of(line); mark == Mark::Page || mark == Mark::End) {
    return "a line of text may not begin with *P or *E, which mark a page's and a category's end";
  }
  // An escape such as \x0A can bring one in, and it would split the line in two in the help file.
  if (line.find('\n') != std::string_view::npos) return "a line of text cannot hold a line feed";
  // The 1 is the line feed to be added, so the text may have 78 bytes. HelpFile::read_line would
  // cut a longer line and return its rest as a line of its own, where a *P or *E could pass for a
  // mark.
  if (line.size() + 1 > help_file::kLineLimit) {
    return "the line is longer than the " + std::to_string(help_file::kLineLimit - 1) +
           " bytes a help file line holds";
  }
  if (line_width(line) > kLineColumns) {
    return "the line is wider than the help window's " + std::to_string(kLineColumns) + " columns";
  }
  std::size_t markers = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '^') continue;
    if (i + 1 < line.size() && line[i + 1] == '^') {
      ++i;
      continue;
    }
    // The viewer places a cross-reference by the bytes before it.
    const bool opens = markers % 2 == 0;
    const std::string_view before = line.substr(0, i);
    // Where char is signed, bytes from 0x80 up are negative; c >= 0 keeps them from counting as
    // control characters.
    if (opens && std::any_of(before.begin(), before.end(), [](char c) { return c >= 0 && c < ' '; })) {
      return "a cross-reference may not follow a tab, a control character or an escape on its line";
    }
    ++markers;
  }
  if (markers % 2 != 0) return "a cross-reference lacks its closing ^";
  return "";
}

// What is wrong, and on which line (0: the source as a whole).
struct Problem {
  int line = 0;
  std::string text;
  explicit operator bool() const { return !text.empty(); }
};

// Builds the categories from source lines given in order. Text gathers in page_ until an @page,
// the next @category or finish closes the page, so finish has to be called after the last line or
// the last page is lost. It holds a reference to the caller's list, which must outlive it.
class SourceParser {
 public:
  explicit SourceParser(std::vector<HelpCategory>& categories) : categories_(categories) {}

  Problem line(int number, std::string_view raw) {
    constexpr std::string_view kCategory = "@category";
    // Empty lines count as text once a category has begun; before that they are skipped.
    if (raw.starts_with('#') || (raw.empty() && categories_.empty())) return {};
    if (raw.starts_with(kCategory)) return start_category(number, raw.substr(kCategory.size()));
    if (raw == "@page") {
      if (categories_.empty()) return {number, "@page needs a @category line above it"};
      return close_page(number);
    }
    if (raw.starts_with('@')) return {number, "expected @category NUMBER NAME or @page"};
    if (categories_.empty()) return {number, "a line of text needs a @category line above it"};
    std::string reason;
    // The checks below need the final bytes: an escape is shorter in the file than in the source,
    // and it can produce a mark or a ^.
    auto bytes = unescape(raw, reason);
    if (!bytes) return {number, reason};
    if (auto problem = line_problem(*bytes); !problem.empty()) return {number, problem};
    // A reference may name a category further down, so it is kept with its line number and looked
    // up in finish.
    for (const help_file::LinePiece& piece : help_file::split_line(*bytes)) {
      if (piece.reference) references_.push_back({number, piece.text});
    }
    page_.push_back({number, std::move(*bytes)});
    return {};
  }

  // Closes the last category and checks that every cross-reference leads
  // somewhere.
  Problem finish(int last_line) {
    if (categories_.empty()) return {0, "the help source has no @category line"};
    if (auto problem = close_page(last_line)) return problem;
    for (const Reference& reference : references_) {
      const bool known = std::any_of(categories_.begin(), categories_.end(), [&](const HelpCategory& c) {
        return help_file::same_name(c.name, reference.name);
      });
      if (!known) return {reference.line, "the cross-reference ^" + reference.name + "^ names no category"};
    }
    return {};
  }

 private:
  struct Line {
    int number;
    std::string text;
  };
  struct Reference {
    int line;
    std::string name;
  };

  Problem start_category(int number, std::string_view rest) {
    // The page still open belongs to the previous category, and close_page adds to the last one in
    // the list, so this must come before the new category is added.
    if (!categories_.empty()) {
      if (auto problem = close_page(number)) return problem;
    }
    rest = trim_white_space(rest);
    const std::string_view digits = rest.substr(0, rest.find(' '));
    int category = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), category);
    // The number must fit the 16 bits of an index record. One too large for an int leaves category
    // at 0 and fails the range test too.
    if (digits.empty() || parsed.ptr != digits.data() + digits.size() || category < 1 || category > 65535) {
      return {number, "expected @category NUMBER NAME with a NUMBER from 1 to 65535"};
    }
    std::string reason;
    const auto name = utf8_to_cp437(trim_white_space(rest.substr(digits.size())), reason);
    if (!name) return {number, reason};
    if (name->empty()) return {number, "the category needs a name"};
    // One byte is one character in code page 437, so the size counts characters. A longer name
    // would be cut by encode_record and no longer match its references.
    if (name->size() > help_file::kNameSize - 1) {
      return {number, "the name is longer than " + std::to_string(help_file::kNameSize - 1) + " characters"};
    }
    if (name->find('^') != std::string::npos) return {number, "a name cannot hold a ^"};
    for (const HelpCategory& other : categories_) {
      if (other.number == category)
        return {number, "category " + std::to_string(category) + " is there already"};
      if (help_file::same_name(other.name, *name))
        return {number, "a category named " + *name + " is there already"};
    }
    categories_.push_back(HelpCategory{category, *name, {}});
    return {};
  }

  // Ends the page being read at the line given, without its empty lines at
  // the end.
  Problem close_page(int number) {
    while (!page_.empty() && page_.back().text.empty()) page_.pop_back();
    if (page_.empty()) return {number, "the page that ends here is empty"};
    // Reports the first line too many, the 17th, rather than the line that closes the page.
    if (page_.size() > kPageLines) {
      return {page_[kPageLines].number, "a page holds at most " + std::to_string(kPageLines) + " lines"};
    }
    std::vector<std::string>& lines = categories_.back().pages.emplace_back();
    for (Line& line : page_) lines.push_back(std::move(line.text));
    page_.clear();
    return {};
  }

  std::vector<HelpCategory>& categories_;
  std::vector<Line> page_;
  std::vector<Reference> references_;
};

}  // namespace

// On failure the list keeps what was read before the problem, so callers should use it after an
// empty result alone.
std::string parse_help_source(std::string_view text, std::vector<HelpCategory>& categories) {
  categories.clear();
  SourceParser parser(categories);
  int number = 0;
  Problem problem;
  while (!problem && !text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A line feed at the very end leaves nothing behind it, so it does not count as one more empty
    // line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Trimming before the escapes are undone removes the carriage return of a CR LF ending but
    // keeps a blank written as \x20.
    problem = parser.line(++number, trim_trailing_white_space(raw));
  }
  if (!problem) problem = parser.finish(number);
  if (!problem) return "";
  return problem.line == 0 ? problem.text : "line " + std::to_string(problem.line) + ": " + problem.text;
}

std::string compile_help_file(const std::vector<HelpCategory>& categories) {
  std::string texts;
  std::string index;
  // Offsets count from the start of the file, so the size of the index must be known first. The 1
  // is the end record: two categories give 7 + 3 * 36, so the first text begins at 115.
  const std::size_t texts_start = kIndexLine.size() + (categories.size() + 1) * help_file::kRecordSize;
  for (const HelpCategory& category : categories) {
    index += help_file::encode_record({static_cast<std::uint16_t>(category.number), category.name,
                                       static_cast<std::uint32_t>(texts_start + texts.size())});
    for (std::size_t p = 0; p < category.pages.size(); ++p) {
      // *P stands between pages, not after the last one, which *E closes; a category of three
      // pages has two *P lines.
      if (p > 0) texts += "*P\n";
      for (const std::string& line : category.pages[p]) texts += line + "\n";
    }
    texts += "*E\n";
  }
  index += help_file::encode_record({0, "", help_file::kEndOfIndex});
  return std::string(kIndexLine) + index + texts;
}

namespace {

// The next line of the text and its line feed, or nothing at the text's end.
std::optional<std::string_view> take_line(std::string_view& text) {
  const std::size_t end = text.find('\n');
  // Text without a closing line feed is no line here, so a cut-off *E line is found to be missing.
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

// The text of a category: its pages up to the *E line.
std::string read_category_text(std::string_view text, HelpCategory& category) {
  // The first page has no mark of its own, so it exists before any line is read.
  category.pages.emplace_back();
  while (const auto line = take_line(text)) {
    switch (help_file::mark_of(*line)) {
      case help_file::Mark::End:
        return "";
      case help_file::Mark::Page:
        category.pages.emplace_back();
        break;
      default:
        category.pages.back().emplace_back(*line);
        break;
    }
  }
  return "the text of category " + std::to_string(category.number) + " has no *E line";
}

// Writes a line so that unescape and the trimming in parse_help_source give the same bytes again:
// "#1 " becomes "\#1\x20". Tab and ESC are tested before the other control bytes to get their
// short forms.
std::string escape_line(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char byte = line[i];
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == help_file::kEscape) {
      out += "\\e";
    } else if ((byte >= 0 && byte < ' ') || (byte == ' ' && i + 1 == line.size())) {
      // A blank at the end of the line would be trimmed as white space when the source is read.
      out += format("\\x%02X", static_cast<unsigned char>(byte));
    } else if (i == 0 && (byte == '#' || byte == '@')) {
      // At the start of a line these would make it a comment or a directive.
      out += std::string("\\") + byte;
    } else {
      out += cp437_to_source_utf8(std::string_view(&line[i], 1));
    }
  }
  return out;
}

}  // namespace

// Stops at the first problem, leaving in the list the categories read so far, the faulty one
// perhaps included.
std::string parse_help_file(std::string_view bytes, std::vector<HelpCategory>& categories) {
  categories.clear();
  std::string_view rest = bytes;
  const auto index_line = take_line(rest);
  if (!index_line || help_file::mark_of(*index_line) != help_file::Mark::Index) {
    return "not a help file: it does not begin with an *Index line";
  }
  for (; rest.size() >= help_file::kRecordSize; rest.remove_prefix(help_file::kRecordSize)) {
    const help_file::IndexRecord record = help_file::decode_record(rest.substr(0, help_file::kRecordSize));
    if (record.offset == help_file::kEndOfIndex) break;
    // substr throws for a start beyond the end, so the offset is tested before it is used.
    if (record.offset >= bytes.size()) {
      return "the text of category " + std::to_string(record.number) + " lies beyond the end of the file";
    }
    HelpCategory& category = categories.emplace_back(HelpCategory{record.number, record.name, {}});
    // Offsets count from the start of the file, hence bytes and not rest, which has moved on
    // through the index.
    if (std::string problem = read_category_text(bytes.substr(record.offset), category); !problem.empty()) {
      return problem;
    }
  }
  return "";
}

std::string format_help_source(const std::vector<HelpCategory>& categories) {
  std::string text =
      "# A ZELTIK help source, written by zkhelp --text; zkhelp turns it back into\n"
      "# the same help file.\n";
  for (const HelpCategory& category : categories) {
    // The empty line in front does not become text: the parser skips it before the first category,
    // and close_page drops it from the end of a page.
    text +=
        "\n@category " + std::to_string(category.number) + " " + cp437_to_source_utf8(category.name) + "\n";
    for (std::size_t p = 0; p < category.pages.size(); ++p) {
      if (p > 0) text += "@page\n";
      for (const std::string& line : category.pages[p]) text += escape_line(line) + "\n";
    }
  }
  return text;
}

// help_file is written after the whole source has parsed, so a failure leaves it as it was.
std::string compile_help_source(std::string_view text, std::string& help_file) {
  std::vector<HelpCategory> categories;
  if (std::string problem = parse_help_source(text, categories); !problem.empty()) return problem;
  help_file = compile_help_file(categories);
  return "";
}

// The text is likewise left alone when the file cannot be read.
std::string help_source_of_file(std::string_view help_file, std::string& text) {
  std::vector<HelpCategory> categories;
  if (std::string problem = parse_help_file(help_file, categories); !problem.empty()) return problem;
  text = format_help_source(categories);
  return "";
}

}  // namespace zk
