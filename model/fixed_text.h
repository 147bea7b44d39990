#pragma once
// A zero-terminated text of at most N characters in fixed storage, as the
// menu book and the settings hold their texts: nothing is allocated and a
// longer text is cut at N.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zk {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = N;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: texts convert freely

  void assign(std::string_view text) {
    const std::size_t length = std::min(text.size(), N);
    std::memmove(chars_.data(), text.data(), length);  // the text may be our own
    chars_[length] = '\0';
  }
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  std::string_view view() const { return {chars_.data(), size()}; }
  std::string str() const { return std::string(view()); }
  const char* c_str() const { return chars_.data(); }
  std::size_t size() const { return std::strlen(chars_.data()); }
  bool empty() const { return chars_[0] == '\0'; }
  char operator[](std::size_t i) const { return chars_[i]; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N + 1> chars_{};
};

}  // namespace zk
