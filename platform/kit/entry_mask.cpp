#include "platform/kit/entry_mask.h"

#include <algorithm>
#include <cctype>

namespace zk {

namespace {

constexpr std::string_view kMaskCharacters = "?*#9%AULMXPDTHFWY";
// Characters a DOS file name cannot hold; F refuses the wildcards as well.
// The slash, DOS's switch character, is this system's path separator and
// so part of a file name as the backslash is.
constexpr std::string_view kNotInFileNames = ";,=+<>|[]\"";

// These helpers take unsigned char because the C character functions are undefined for negative
// values other than EOF, which bytes above 0x7F can become as plain char.
bool is_letter(unsigned char ch) { return std::isalpha(ch) != 0; }
bool is_digit(unsigned char ch) { return std::isdigit(ch) != 0; }
bool one_of(std::string_view set, unsigned char ch) {
  return set.find(static_cast<char>(ch)) != std::string_view::npos;
}

unsigned char upper(unsigned char ch) { return static_cast<unsigned char>(std::toupper(ch)); }
unsigned char lower(unsigned char ch) { return static_cast<unsigned char>(std::tolower(ch)); }

// Mixed case starts a word after these, and at the start of the field.
unsigned char mixed(unsigned char ch, unsigned char previous) {
  // Typing anna-lee gives Anna-Lee; an apostrophe does not start a word.
  const bool word_start = previous == 0 || one_of(" ,-./_", previous);
  return word_start ? upper(ch) : lower(ch);
}

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<EntryMask> parse_entry_mask(std::string_view mask) {
  EntryMask out;
  auto add_input = [&](MaskSlot slot) {
    // The slot's index is its place before it is appended, so this line must come first.
    out.inputs.push_back(static_cast<int>(out.slots.size()));
    out.slots.push_back(std::move(slot));
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char ch = mask[i];
    // Blanks merely space out the mask; a blank to be shown has to be quoted.
    if (ch == ' ') continue;
    if (ch == '\'' || ch == '"') {
      const std::size_t close = mask.find(ch, i + 1);
      // A quoted part runs to the next quote of the same kind, so it can hold the other kind. An
      // empty pair adds nothing.
      if (close == std::string_view::npos) return std::nullopt;
      for (std::size_t k = i + 1; k < close; ++k) {
        out.slots.push_back({MaskSlot::Kind::Literal, mask[k], {}});
      }
      i = close;
    } else if (ch == '<' || ch == '[') {
      const std::size_t close = mask.find(ch == '<' ? '>' : ']', i + 1);
      // The first closing sign ends the list, so a list cannot contain its own; an empty list is
      // refused.
      if (close == std::string_view::npos || close == i + 1) return std::nullopt;
      add_input({MaskSlot::Kind::Input, ch, std::string(mask.substr(i + 1, close - i - 1))});
      i = close;
    } else if (ch == '.') {
      // Only an unquoted point divides a number, and just one may appear. For ####.##
      // integer_length is 4, with six input positions in seven slots.
      if (out.point_slot >= 0) return std::nullopt;
      out.point_slot = static_cast<int>(out.slots.size());
      out.integer_length = out.length();
      out.slots.push_back({MaskSlot::Kind::Literal, '.', {}});
    } else if (kMaskCharacters.find(ch) != std::string_view::npos) {
      add_input({MaskSlot::Kind::Input, ch, {}});
    } else {
      return std::nullopt;
    }
  }
  // Code using a parsed mask can therefore count on at least one input position.
  if (out.inputs.empty()) return std::nullopt;
  if (out.point_slot < 0) out.integer_length = out.length();
  return out;
}

bool slot_accepts(const MaskSlot& slot, unsigned char ch) {
  // A literal's code may look like a mask character, so it must be ruled out before the switch.
  if (slot.literal()) return false;
  switch (slot.code) {
    case '?':
      return true;
    case '*':
      return ch >= ' ' && ch <= '~';
    case '#':
      return is_digit(ch);
    case '9':
      return is_digit(ch) || one_of("+-.", ch);
    case '%':
      // Here a blank passes, while # refuses it and so fails a partly filled field.
      return is_digit(ch) || ch == ' ';
    case 'A':
    case 'U':
    case 'L':
    case 'M':
      return is_letter(ch) || ch == ' ';
    case 'X':
    case 'P':
      return is_letter(ch) || is_digit(ch) || ch == ' ';
    case 'D':
      return is_digit(ch) || one_of("-/", ch);
    case 'T':
      return is_digit(ch) || one_of(" ()-", ch);
    case 'H':
      return std::isxdigit(ch) != 0;
    case 'F':
      return !one_of(kNotInFileNames, ch) && ch != '*' && ch != '?';
    case 'W':
      return !one_of(kNotInFileNames, ch);
    case 'Y':
      return one_of("YNyn", ch);
    case '<':
      return one_of(slot.list, ch);
    case '[':
      return !one_of(slot.list, ch);
    default:
      return false;
  }
}

bool slot_hidden(const MaskSlot& slot, Conversion conversion) {
  // The literal test keeps a quoted P from being taken for a hidden position.
  return conversion == Conversion::Password || (!slot.literal() && slot.code == 'P');
}

unsigned char convert_typed(Conversion conversion, const MaskSlot& slot, unsigned char ch,
                            unsigned char previous) {
  switch (conversion) {
    case Conversion::Upper:
      ch = upper(ch);
      break;
    case Conversion::Lower:
      ch = lower(ch);
      break;
    case Conversion::Mixed:
      ch = mixed(ch, previous);
      break;
    default:
      break;
  }
  // The position's own conversion is the more particular one, so it wins.
  switch (slot.code) {
    case 'U':
      return upper(ch);
    case 'L':
      // With Upper on the field, a typed q becomes Q above and ends as q here.
      return lower(ch);
    case 'M':
      return mixed(ch, previous);
    default:
      return ch;
  }
}

int first_mismatch(const EntryMask& mask, std::string_view text, bool numeric) {
  // A wholly blank field passes any mask, so a required entry has to be enforced by the validate
  // action.
  if (all_blank(text)) return 0;
  int position = 0;
  // Only the blanks in front of a right-aligned number are skipped: under ####, "  42" passes as a
  // number but fails at position 1 as plain text.
  if (numeric) {
    while (position < mask.integer_length && text[static_cast<std::size_t>(position)] == ' ') ++position;
  }
  for (; position < mask.length(); ++position) {
    const auto ch = static_cast<unsigned char>(text[static_cast<std::size_t>(position)]);
    if (!slot_accepts(mask.input(position), ch)) return position + 1;
  }
  return 0;
}

std::string align_number(const EntryMask& mask, std::string_view text) {
  const auto length = static_cast<std::size_t>(mask.integer_length);
  std::string number(text.substr(0, length));
  const std::size_t first = number.find_first_not_of(' ');
  number = first == std::string::npos ? std::string()
                                      : number.substr(first, number.find_last_not_of(' ') - first + 1);
  // Leading zeros are dropped, but a number that is all zeros keeps one.
  std::size_t zeros = 0;
  // A zero is dropped only before another digit: 007 becomes 7 and 000 becomes 0.
  while (zeros + 1 < number.size() && number[zeros] == '0' &&
         is_digit(static_cast<unsigned char>(number[zeros + 1]))) {
    ++zeros;
  }
  number.erase(0, zeros);
  // The trimmed number cannot exceed the integer length, so the subtraction does not wrap. With
  // five positions, "0042 " becomes "   42".
  return std::string(length - number.size(), ' ') + number + std::string(text.substr(length));
}

std::string unalign_number(const EntryMask& mask, std::string_view text) {
  const auto length = static_cast<std::size_t>(mask.integer_length);
  const std::string_view number = text.substr(0, length);
  // An all-blank integer part gives npos, cut here to its size, so the part comes back unchanged.
  const std::size_t first = std::min(number.find_first_not_of(' '), number.size());
  return std::string(number.substr(first)) + std::string(first, ' ') + std::string(text.substr(length));
}

int unaligned_position(const EntryMask& mask, std::string_view aligned, int position) {
  // Positions after the point hold still when the number moves.
  if (position >= mask.integer_length) return position;
  int blanks = 0;
  while (blanks < mask.integer_length && aligned[static_cast<std::size_t>(blanks)] == ' ') ++blanks;
  // A position among the leading blanks has no counterpart in the moved number and goes to its
  // start.
  return std::max(0, position - blanks);
}

}  // namespace zk
