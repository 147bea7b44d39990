#include "platform/os/dos_names.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include "platform/base/text_format.h"

namespace zk::dos {
namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtensionWidth = 3;

// Characters a short name may hold besides upper-case letters and digits.
bool is_short_name_punctuation(char c) { return c != '\0' && std::strchr("$%'-_@~`!(){}^#&", c) != nullptr; }

// One part of a long name (the basis or the extension) in short-name
// characters. Sets lossy when a character had to be dropped or replaced.
std::string short_characters(std::string_view part, bool& lossy) {
  std::string out;
  unsigned char previous = 0;
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continues_sequence = (byte & 0xC0) == 0x80 && previous >= 0x80;
    previous = byte;
    if (continues_sequence) continue;
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || is_short_name_punctuation(c)) {
      out += c;
    } else if (c == ' ' || c == '.') {
      lossy = true;
    } else {
      out += '_';
      lossy = true;
    }
  }
  return out;
}

struct ShortForm {
  std::string basis;
  std::string extension;
  bool lossy = false;
};

ShortForm short_form(std::string_view long_name) {
  const std::size_t dot = long_name.rfind('.');
  const bool has_dot = dot != std::string_view::npos;
  ShortForm form;
  form.basis = short_characters(long_name.substr(0, dot), form.lossy);
  if (has_dot) form.extension = short_characters(long_name.substr(dot + 1), form.lossy);
  if (form.basis.empty() || form.basis.size() > kNameWidth || form.extension.size() > kExtensionWidth ||
      (has_dot && form.extension.empty())) {
    form.lossy = true;
  }
  form.extension.resize(std::min(form.extension.size(), kExtensionWidth));
  return form;
}

std::string joined(std::string_view basis, std::string_view extension) {
  std::string name(basis);
  if (!extension.empty()) name += "." + std::string(extension);
  return name;
}

std::string with_tail(const ShortForm& form, int number) {
  const std::string tail = "~" + std::to_string(number);
  return joined(form.basis.substr(0, kNameWidth - tail.size()) + tail, form.extension);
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

}  // namespace

std::vector<std::string> short_names(const std::vector<std::string>& long_names) {
  std::vector<ShortForm> forms;
  forms.reserve(long_names.size());
  for (const std::string& name : long_names) forms.push_back(short_form(name));

  std::vector<std::size_t> order(long_names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return long_names[a] < long_names[b]; });

  std::vector<std::string> names(long_names.size());
  std::set<std::string> taken;
  // Names that fit keep their own form before any tail can take it.
  for (const std::size_t i : order) {
    const std::string plain = joined(forms[i].basis, forms[i].extension);
    if (!forms[i].lossy && taken.insert(plain).second) names[i] = plain;
  }
  for (const std::size_t i : order) {
    for (int number = 1; names[i].empty(); ++number) {
      const std::string candidate = with_tail(forms[i], number);
      if (taken.insert(candidate).second) names[i] = candidate;
    }
  }
  return names;
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
  const std::string wanted = entry_form(pattern);
  const std::string entry = entry_form(name);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] != '?' && wanted[i] != entry[i]) return false;
  }
  return true;
}

std::string label_as_found(std::string_view label) {
  const std::string upper = upper_case(label.substr(0, kNameWidth + kExtensionWidth));
  if (upper.size() <= kNameWidth) return upper;
  return upper.substr(0, kNameWidth) + "." + upper.substr(kNameWidth);
}

}  // namespace zk::dos
