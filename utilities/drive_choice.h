#pragma once
// What the format and disk-copy dialogs share: the list of floppy drives to
// choose from, the diskette sizes FORMAT writes and the drive types that
// allow them, and the size menu.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/dialog_scope.h"

namespace zk {

struct Zeltik;

// "A:" for drive 0, "B:" for drive 1, and so on: the drive list's entries,
// whose index is also the BIOS drive number.
std::string drive_text(int drive);

// Asks for a floppy drive with the drive list: as many entries as the
// machine has floppy drives, in a borderless list from (top, left) to
// (top + count, left + 3), the bar on `start`. With one floppy drive it is
// A: without asking. The chosen index, or nothing when the list was left
// with Esc.
std::optional<int> choose_floppy_drive(Zeltik& z, int top, int left, int start);

enum class DisketteSize { k360k, k1_2M, k720k, k1_44M };
constexpr int kDisketteSizeCount = 4;

struct DisketteFormat {
  std::string_view text;  // as the size menu shows it
  char quick_key;
  int tag;                   // what the size menu ends with
  std::string_view options;  // appended to FORMAT and the drive, from a blank
};
const DisketteFormat& diskette_format(DisketteSize size);

// The sizes a drive of a BIOS drive type writes, and the one the size menu
// starts on; a type of another drive, or none known, allows them all.
struct DriveSizes {
  std::array<bool, kDisketteSizeCount> selectable{};
  DisketteSize start = DisketteSize::k360k;
};
DriveSizes sizes_for_drive_type(std::optional<int> drive_type);

// Runs the size menu in the active window, the dialog `host` (its corners
// place the items for the mouse): every size at rows 3 to 6, column 10,
// those the drive cannot write shown but skipped. The chosen size, or
// nothing after Esc.
std::optional<DisketteSize> choose_diskette_size(Zeltik& z, const DialogSetup& host, const DriveSizes& sizes);

}  // namespace zk
