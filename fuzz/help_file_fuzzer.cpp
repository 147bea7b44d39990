// ZELTIK.HLP as the help viewer reads it: the file held whole, each category
// of its index found by number (F1) and by name (a cross-reference), its
// pages printed one by one into the help window with their commands, and
// every cross-reference on them looked up. Records the format can hold (names
// shorter than the name field) encode and decode to themselves.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/help/format/help_file.h"
#include "platform/help/format/help_file_format.h"
#include "platform/help/help_text_printer.h"
#include "platform/kit/window_kit.h"
#include "tests/support/silent_terminal.h"

namespace {

namespace help_file = zk::help_file;

// Bounds that keep one input quick: the categories looked up, and the pages
// shown of each.
constexpr std::size_t kMostCategories = 8;
constexpr int kMostPages = 4;
constexpr zk::Attribute kTextAttr = 0x1F;

// The index records, read as the lookups read them: after the first line,
// up to the end record or the end of the file.
std::vector<help_file::IndexRecord> index_records(std::string_view bytes) {
  zk::HelpFile file{std::string(bytes)};
  std::vector<help_file::IndexRecord> records;
  const auto first = file.read_line();
  if (!first || help_file::mark_of(*first) != help_file::Mark::Index) return records;
  for (std::size_t at = file.position();
       bytes.size() - at >= help_file::kRecordSize && records.size() < kMostCategories;
       at += help_file::kRecordSize) {
    help_file::IndexRecord record = help_file::decode_record(bytes.substr(at, help_file::kRecordSize));
    if (record.offset == help_file::kEndOfIndex) break;
    records.push_back(std::move(record));
  }
  return records;
}

void check_record_round_trip(const help_file::IndexRecord& record) {
  if (record.name.size() >= help_file::kNameSize) return;
  const help_file::IndexRecord again = help_file::decode_record(help_file::encode_record(record));
  const bool same =
      again.number == record.number && again.name == record.name && again.offset == record.offset;
  zk::fuzz::require(same, "an index record encodes to another record");
}

// Prints the page the file stands at, up to its end, as the viewer does;
// gives the names of its cross-references.
std::vector<std::string> print_page(zk::WindowKit& kit, zk::HelpFile& file) {
  static_cast<void>(kit.clear_window(kTextAttr));
  kit.set_text_attr(kTextAttr);
  std::vector<std::string> references;
  for (;;) {
    const auto line = file.read_line();
    const help_file::Mark mark = line ? help_file::mark_of(*line) : help_file::Mark::End;
    if (mark == help_file::Mark::Page || mark == help_file::Mark::End) return references;
    for (const help_file::LinePiece& piece : help_file::split_line(*line)) {
      if (piece.reference) references.push_back(piece.text);
      zk::print_help_text(kit, piece.text);
    }
  }
}

// Every page of the category the file stands at, as PgDn shows them.
void show_category(zk::WindowKit& kit, zk::HelpFile& file) {
  const std::size_t start = file.position();
  for (int page = 0; page < kMostPages; ++page) {
    for (const std::string& name : print_page(kit, file)) static_cast<void>(file.find_name(name));
    if (file.go_to_page(start, page + 1) != page + 1) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = zk::fuzz::as_bytes(data, size);
  // The kit draws only into its image of the screen.
  zk::test::SilentTerminal terminal;
  zk::WindowKit kit(terminal);
  // The help window, where the viewer opens it.
  zk::fuzz::require(kit.open_window(3, 8, 21, 71, zk::BorderStyle::Single, kTextAttr, kTextAttr) != 0,
                    "the help window does not open");

  zk::HelpFile file{std::string(bytes)};
  std::vector<std::size_t> shown;  // where the categories shown begin
  for (const help_file::IndexRecord& record : index_records(bytes)) {
    check_record_round_trip(record);
    zk::fuzz::require(file.find_name(record.name), "a category of the index is not found by its name");
    zk::fuzz::require(file.find_number(record.number), "a category of the index is not found by its number");
    if (std::find(shown.begin(), shown.end(), file.position()) != shown.end()) continue;
    shown.push_back(file.position());
    show_category(kit, file);
  }
  return 0;
}
