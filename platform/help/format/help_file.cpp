/*
 * Moves a reading position through a help file held in memory. Lookups scan the index from the top
 * and then jump to the offset found, and paging reads on from there line by line. position_ never
 * exceeds the size of the bytes, which the arithmetic here relies on.
 */
#include "platform/help/format/help_file.h"

#include <algorithm>

#include "platform/help/format/help_file_format.h"
#include "platform/os/dos_files.h"

namespace zk {

std::optional<HelpFile> HelpFile::open(const std::string& name) {
  auto bytes = dos::read_binary(name);
  if (!bytes) return std::nullopt;
  return HelpFile(std::move(*bytes));
}

void HelpFile::seek(std::size_t position) { position_ = std::min(position, bytes_.size()); }

std::optional<std::string_view> HelpFile::read_line() {
  if (position_ == bytes_.size()) return std::nullopt;
  // The view points into bytes_, so it lives no longer than this object. A line over the limit
  // comes back in pieces, the rest on the next call.
  const std::string_view rest = std::string_view(bytes_).substr(position_, help_file::kLineLimit);
  const std::size_t line_feed = rest.find('\n');
  const std::string_view line = line_feed == std::string_view::npos ? rest : rest.substr(0, line_feed + 1);
  position_ += line.size();
  return line;
}

// Scans the records in file order, so the first match wins. On failure the earlier position is not
// restored.
template <typename Matches>
bool HelpFile::find(Matches matches) {
  seek(0);
  const auto first = read_line();
  if (!first || help_file::mark_of(*first) != help_file::Mark::Index) return false;
  // The unsigned subtraction cannot wrap, because position_ is at most the size.
  while (bytes_.size() - position_ >= help_file::kRecordSize) {
    const help_file::IndexRecord record =
        help_file::decode_record(std::string_view(bytes_).substr(position_, help_file::kRecordSize));
    position_ += help_file::kRecordSize;
    if (record.offset == help_file::kEndOfIndex) return false;
    if (matches(record)) {
      seek(record.offset);
      return true;
    }
  }
  return false;
}

bool HelpFile::find_number(int number) {
  return find([number](const help_file::IndexRecord& record) { return record.number == number; });
}

bool HelpFile::find_name(std::string_view name) {
  return find(
      [name](const help_file::IndexRecord& record) { return help_file::same_name(record.name, name); });
}

// Counts *P lines: in a category of two pages, asking for page 5 passes one *P, meets *E, goes
// back to the start of the second page and returns 1. The end of the file counts as *E.
int HelpFile::go_to_page(std::size_t start, int page) {
  seek(start);
  std::size_t page_start = position_;
  int reached = 0;
  while (reached < page) {
    const auto line = read_line();
    const help_file::Mark mark = line ? help_file::mark_of(*line) : help_file::Mark::End;
    if (mark == help_file::Mark::End) {
      seek(page_start);
      break;
    }
    if (mark == help_file::Mark::Page) {
      ++reached;
      page_start = position_;
    }
  }
  return reached;
}

}  // namespace zk
