/*
 * Runs the floppy drive list and the diskette size menu, and holds the table that ties a size to
 * its menu text, key, tag and FORMAT options. The format dialog chooses a drive, turns that
 * drive's type into a DriveSizes and passes it to choose_diskette_size. The DisketteSize values,
 * the table and the selectable array must keep one common order, because an index from one is used
 * directly in the others.
 */
#include "utilities/drive_choice.h"

#include <cstddef>

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "platform/kit/pick_list.h"
#include "platform/kit/pulldown_menu.h"

namespace zk {
namespace {

constexpr int kFirstSizeRow = 3;
constexpr int kSizeColumn = 10;
constexpr int kSizeBarWidth = 7;

// In the order of the size menu.
constexpr std::array<DisketteFormat, kDisketteSizeCount> kDisketteFormats = {{
    {"360k", '3', 0x30, " /4"},
    {"1.2M", '1', 0x31, " /t:80 /N:15"},
    {"720k", '7', 0x32, " /t:80 /N:9"},
    {"1.44M", '4', 0x33, " /t:80 /N:18"},
}};

std::size_t index_of(DisketteSize size) { return static_cast<std::size_t>(size); }

// A failure of the kit other than Esc ends the program.
void die_unless_escaped(Zeltik& z) {
  if (z.kit.last_error() != KitError::EscapePressed) fatal_error(z, kFatalKitError);
}

MenuDefinition size_menu(Zeltik& z, const DialogSetup& host, const DriveSizes& sizes) {
  MenuDefinition menu;
  menu.top = host.top;
  menu.left = host.left;
  menu.bottom = host.bottom;
  menu.right = host.right;
  menu.border_style = host.border;
  menu.own_window = false;
  for (int i = 0; i < kDisketteSizeCount; ++i) {
    const DisketteFormat& size = kDisketteFormats[static_cast<std::size_t>(i)];
    MenuItem item;
    item.row = kFirstSizeRow + i;
    item.col = kSizeColumn;
    item.text = std::string(size.text);
    item.letter = size.quick_key;
    item.id = size.tag;
    item.flags = sizes.selectable[static_cast<std::size_t>(i)] ? kItemEndsMenu : kItemUnavailable;
    menu.items.push_back(std::move(item));
  }
  // The bar starts on this tag, so sizes.start should name a selectable size. The results of
  // sizes_for_drive_type do: type 2 starts on k1_2M, whose entry is true.
  menu.initial_id = diskette_format(sizes.start).tag;
  menu.kind = kMenuVertical;
  menu.bar_width = kSizeBarWidth;
  menu.text_offset = 1;
  menu.text_attr = z.colour(Colour::InputWindowNormalText);
  menu.letter_attr = menu.unavailable_attr = z.colour(Colour::InputWindowBorder);
  menu.bar_attr = z.colour(Colour::InputWindowEnhancedText);
  return menu;
}

}  // namespace

// Adds drive to 'A', so 2 gives "C:"; a letter comes out for 0 to 25.
std::string drive_text(int drive) { return std::string(1, static_cast<char>('A' + drive)) + ":"; }

std::optional<int> choose_floppy_drive(Zeltik& z, int top, int left, int start) {
  const int count = z.platform.probes.floppy_drives();
  if (count == 1) return 0;
  PickList list{.top = top,
                .left = left,
                .bottom = top + count,
                .right = left + 3,
                .items = {},
                .item_attr = z.colour(Colour::InputWindowNormalText),
                .bar_attr = z.colour(Colour::InputWindowEnhancedText),
                .start_index = start};
  for (int drive = 0; drive < count; ++drive) list.items.push_back(drive_text(drive));
  const int chosen = run_pick_list(z.platform, list);
  // The list reports a missing choice with one value, whatever the cause; the kit's last error
  // then separates Esc from a failure that ends the program.
  if (chosen != kPickListEnded) return chosen;
  die_unless_escaped(z);
  return std::nullopt;
}

const DisketteFormat& diskette_format(DisketteSize size) { return kDisketteFormats[index_of(size)]; }

DriveSizes sizes_for_drive_type(std::optional<int> drive_type) {
  // The four flags follow the table's order, 360k, 1.2M, 720k, 1.44M, so type 4 allows the last
  // two. A missing type becomes 0, which has no case of its own and takes the default.
  switch (drive_type.value_or(0)) {
    case 1:
      return {.selectable = {true, false, false, false}, .start = DisketteSize::k360k};
    case 2:
      return {.selectable = {true, true, false, false}, .start = DisketteSize::k1_2M};
    case 3:
      return {.selectable = {false, false, true, false}, .start = DisketteSize::k720k};
    case 4:
      return {.selectable = {false, false, true, true}, .start = DisketteSize::k1_44M};
    default:
      return {.selectable = {true, true, true, true}, .start = DisketteSize::k360k};
  }
}

std::optional<DisketteSize> choose_diskette_size(Zeltik& z, const DialogSetup& host,
                                                 const DriveSizes& sizes) {
  MenuDefinition menu = size_menu(z, host, sizes);
  // The menu answers with a tag, not an index: 0x32 is found at index 2 and returns k720k. A value
  // that matches no tag falls through to the check of the kit's last error.
  const int tag = PulldownMenu(z.platform, menu).run();
  for (int i = 0; i < kDisketteSizeCount; ++i) {
    if (kDisketteFormats[static_cast<std::size_t>(i)].tag == tag) return static_cast<DisketteSize>(i);
  }
  die_unless_escaped(z);
  return std::nullopt;
}

}  // namespace zk
