#pragma once
// A help file held whole, with a reading position, for the viewer: lines
// read byte for byte, categories found through the index by number or by
// name, and the pages of a category. Reads never go past the end of the
// file, whatever its offsets say.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class HelpFile {
 public:
  explicit HelpFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // The file of that name, or nothing when it cannot be opened.
  static std::optional<HelpFile> open(const std::string& name);

  std::size_t position() const { return position_; }
  // A position beyond the end is the end.
  void seek(std::size_t position);
  // The next line up to and including its line feed, at most the format's
  // line limit; nothing at the end of the file.
  std::optional<std::string_view> read_line();

  // Positions the file at the category's first line; false when the first
  // line is not the index line or the index does not hold the category.
  bool find_number(int number);
  bool find_name(std::string_view name);

  // Positions the file at the first line of page `page` (from 0) of the
  // category that begins at `start`, or of its last page when it has fewer;
  // gives the page reached.
  int go_to_page(std::size_t start, int page);

 private:
  template <typename Matches>
  bool find(Matches matches);

  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace zk
