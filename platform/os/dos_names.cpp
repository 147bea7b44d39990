#include "platform/os/dos_names.h"

#include <algorithm>
#include <array>

#include "platform/base/text_format.h"

namespace zk::dos {
namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtensionWidth = 3;

constexpr char kDropped = '\0';

// What each byte of a long name becomes in a short name: itself or its
// upper case, '_' for a character a short name cannot hold, or nothing (a
// blank or a dot).
constexpr std::array<char, 256> kShortCharacters = [] {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
    if (c >= 'a' && c <= 'z') {
      table[byte] = static_cast<char>(c - 'a' + 'A');
    } else if (c == ' ' || c == '.') {
      table[byte] = kDropped;
    } else {
      table[byte] = kept ? c : '_';
    }
  }
  return table;
}();

// One part of a long name (the basis or the extension) in short-name
// characters, at most width of them. Sets lossy when a character had to be
// dropped or replaced, or did not fit.
std::string short_characters(std::string_view part, std::size_t width, bool& lossy) {
  std::array<char, kNameWidth> out{};
  std::size_t size = 0;
  unsigned char previous = 0;
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continues_sequence = (byte & 0xC0) == 0x80 && previous >= 0x80;
    previous = byte;
    if (continues_sequence) continue;
    const char short_character = kShortCharacters[byte];
    if (short_character == kDropped) {
      lossy = true;
      continue;
    }
    if (size == width) {
      lossy = true;
      break;
    }
    out[size++] = short_character;
    if (short_character == '_' && c != '_') lossy = true;
  }
  return std::string(out.data(), size);
}

// A basis that ends in "~" and digits, as a generated name's does.
bool looks_generated(std::string_view basis) {
  const std::size_t tilde = basis.rfind('~');
  if (tilde == std::string_view::npos || tilde + 1 == basis.size()) return false;
  return std::all_of(basis.begin() + static_cast<std::ptrdiff_t>(tilde + 1), basis.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::string joined(std::string_view basis, std::string_view extension) {
  std::string name(basis);
  if (!extension.empty()) name += "." + std::string(extension);
  return name;
}

// Writes one part of a name or pattern into its blank-padded field.
void fill_field(std::string& entry, std::size_t start, std::size_t width, std::string_view part) {
  for (std::size_t i = 0; i < width && i < part.size(); ++i) {
    if (part[i] == '*') {
      std::fill(entry.begin() + static_cast<std::ptrdiff_t>(start + i),
                entry.begin() + static_cast<std::ptrdiff_t>(start + width), '?');
      return;
    }
    entry[start + i] = part[i];
  }
}

// The 11 characters of a name or pattern as a DOS directory entry holds
// them. "." and ".." are stored whole in the name field.
std::string entry_form(std::string_view text) {
  std::string entry(kNameWidth + kExtensionWidth, ' ');
  if (text == "." || text == "..") {
    entry.replace(0, text.size(), text);
    return entry;
  }
  const std::string upper = upper_case(text);
  const std::size_t dot = upper.find('.');
  fill_field(entry, 0, kNameWidth, std::string_view(upper).substr(0, dot));
  if (dot != std::string::npos) fill_field(entry, kNameWidth, kExtensionWidth, upper.substr(dot + 1));
  return entry;
}

// True when the pattern allows the entry form at every position outside
// [unknown_begin, unknown_end).
bool pattern_allows(std::string_view pattern, const std::string& entry, std::size_t unknown_begin = 0,
                    std::size_t unknown_end = 0) {
  const std::string wanted = entry_form(pattern);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (i >= unknown_begin && i < unknown_end) continue;
    if (wanted[i] != '?' && wanted[i] != entry[i]) return false;
  }
  return true;
}

}  // namespace

ShortForm short_form(std::string_view long_name) {
  const std::size_t dot = long_name.rfind('.');
  const bool has_dot = dot != std::string_view::npos;
  bool lossy = false;
  ShortForm form;
  form.basis = short_characters(long_name.substr(0, dot), kNameWidth, lossy);
  if (has_dot) form.extension = short_characters(long_name.substr(dot + 1), kExtensionWidth, lossy);
  if (form.basis.empty() || (has_dot && form.extension.empty()) || looks_generated(form.basis)) lossy = true;
  form.keeps_form = !lossy;
  return form;
}

std::string kept_name(const ShortForm& form) { return joined(form.basis, form.extension); }

// Unique within the directory: the prefix of k characters is used only
// when the longer one's number needed more than 6 - k digits, and ranks
// only grow as prefixes shorten, so the number has exactly 7 - k digits and
// gives k back. Two equal names would then share k, prefix and extension,
// that is one group, and have the same rank in it, which no two names of a
// group have. A kept name never ends in "~" and digits, so no generated
// name equals one.
std::optional<std::string> generated_name(const ShortForm& form, const TailRanks& ranks) {
  std::size_t numbers = 10;
  for (std::size_t prefix = kLongestTailPrefix; prefix >= 1; --prefix, numbers *= 10) {
    const std::size_t number = ranks[prefix - 1] + 1;
    if (number < numbers) {
      return joined(form.basis.substr(0, prefix) + "~" + std::to_string(number), form.extension);
    }
  }
  return std::nullopt;
}

bool generated_name_may_match(std::string_view pattern, const ShortForm& form) {
  std::string entry(kNameWidth + kExtensionWidth, ' ');
  entry[0] = form.basis.empty() ? '~' : form.basis[0];
  fill_field(entry, kNameWidth, kExtensionWidth, form.extension);
  return pattern_allows(pattern, entry, 1, kNameWidth);
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
  return pattern_allows(pattern, entry_form(name));
}

std::string label_as_found(std::string_view label) {
  const std::string upper = upper_case(label.substr(0, kNameWidth + kExtensionWidth));
  if (upper.size() <= kNameWidth) return upper;
  return upper.substr(0, kNameWidth) + "." + upper.substr(kNameWidth);
}

}  // namespace zk::dos
