#pragma once
// Entry masks of the kit's entry forms: a mask text parsed into the cells of
// a field, each an input position (a mask character or a list) or a literal
// shown in the field and skipped by the cursor. These are pure functions,
// so the mask language can be checked apart from the screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// The conversion of a whole field: none, U, L, M, P (password) and 9
// (numeric).
enum class Conversion { None, Upper, Lower, Mixed, Password, Numeric };

// One cell of a field.
struct MaskSlot {
  enum class Kind { Input, Literal };
  Kind kind = Kind::Input;
  // Input: the mask character, or '<' for a list of accepted characters
  // and '[' for a list of refused ones. Literal: the character shown.
  char code = '?';
  std::string list;  // the characters of a '<' or '[' list

  bool literal() const { return kind == Kind::Literal; }
};

struct EntryMask {
  std::vector<MaskSlot> slots;  // every cell of the field, left to right
  std::vector<int> inputs;      // the slot of each input position, in order
  int point_slot = -1;          // the slot of the decimal point, -1 when none
  // Input positions before the decimal point (all of them when there is
  // none): the part of a numeric field that is right-aligned.
  int integer_length = 0;

  int length() const { return static_cast<int>(inputs.size()); }  // input positions
  int width() const { return static_cast<int>(slots.size()); }    // cells on screen
  const MaskSlot& input(int position) const {
    return slots[static_cast<std::size_t>(inputs[static_cast<std::size_t>(position)])];
  }
};

// Parses a mask; nothing when it has a character that is not a mask
// character, an unclosed quote or list, an empty list, two decimal points
// or no input position at all.
std::optional<EntryMask> parse_entry_mask(std::string_view mask);

// Whether an input position accepts a character (after conversion). The
// file-name characters F and W take the slash, the system's path separator.
bool slot_accepts(const MaskSlot& slot, unsigned char ch);

// Whether an input position shows its character as a blank.
bool slot_hidden(const MaskSlot& slot, Conversion conversion);

// A typed character as the field stores it: the field's case conversion,
// then the position's own (mask U, L and M). `previous` is the character
// shown before the position, 0 at the start of the field.
unsigned char convert_typed(Conversion conversion, const MaskSlot& slot, unsigned char ch,
                            unsigned char previous);

// The first input position (1-based) whose character its mask does not
// accept, or 0 when all do; an entirely blank text always passes. In a
// numeric field the leading blanks of the number stand for zeros and pass.
int first_mismatch(const EntryMask& mask, std::string_view text, bool numeric);

// Numeric fields. The number (the input positions before the decimal point)
// right-aligned with its leading zeros dropped, as the field holds it at
// rest; and moved to the left, as it is edited.
std::string align_number(const EntryMask& mask, std::string_view text);
std::string unalign_number(const EntryMask& mask, std::string_view text);
// Where a position of the right-aligned text is in the text moved left.
int unaligned_position(const EntryMask& mask, std::string_view aligned, int position);

}  // namespace zk
