#include "platform/kit/entry_form.h"

#include <algorithm>

#include "platform/kit/help_hook.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit_platform.h"
#include "platform/kit/window_kit.h"

namespace zk {

namespace {

// What a key does in a running form.
enum class Action {
  Character,
  Enter,
  CtrlEnter,
  Esc,
  NextField,
  PreviousField,
  Left,
  Right,
  Home,
  End,
  WordLeft,
  WordRight,
  Insert,
  Delete,
  Backspace,
  DeleteWordBack,
  DeleteWordAhead,
  ClearField,
  ClearForm,
  Restore,
  None,
};

// Keys are told apart by their character byte where they have one, so a
// control character pushed into the key queue without its scan code still
// counts; keys without a character go by their full code.
Action action_of(keys::Key key) {
  const std::uint8_t ch = keys::char_of(key);
  // The byte 0xE0 together with a scan code marks an extended key; without a scan code it is an
  // ordinary character and gets typed.
  const bool extended = ch == 0 || (ch == 0xE0 && keys::scan_of(key) != 0);
  if (!extended) {
    switch (ch) {
      case 0x0D:
        return Action::Enter;
      case 0x0A:
        return Action::CtrlEnter;
      case 0x1B:
        return Action::Esc;
      case 0x09:
        return Action::NextField;
      case 0x08:
        return Action::Backspace;
      case 0x7F:
        return Action::DeleteWordBack;
      case 0x14:
        return Action::DeleteWordAhead;  // Ctrl+T
      case 0x15:
        return Action::ClearField;  // Ctrl+U
      case 0x19:
        return Action::ClearForm;  // Ctrl+Y
      case 0x12:
        return Action::Restore;  // Ctrl+R
      default:
        return ch >= 0x20 ? Action::Character : Action::None;
    }
  }
  // The low byte may be 0 or 0xE0 here, so it is masked off: 0x4B00 and 0x4BE0 both end as 0x4B00.
  switch (key & 0xFF00) {
    case keys::kShiftTab:
      return Action::PreviousField;
    case keys::kUp:
      return Action::PreviousField;
    case keys::kDown:
      return Action::NextField;
    case keys::kLeft:
      return Action::Left;
    case keys::kRight:
      return Action::Right;
    case keys::kHome:
      return Action::Home;
    case keys::kEnd:
      return Action::End;
    case keys::kCtrlLeft:
      return Action::WordLeft;
    case keys::kCtrlRight:
      return Action::WordRight;
    case keys::kIns:
      return Action::Insert;
    case keys::kDel:
      return Action::Delete;
    default:
      return Action::None;
  }
}

// The position just after the last nonblank: "AB  " gives 2, a blank text 0, and a text with no
// trailing blank its full length.
int end_of_text(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

// Takes characters out of the text; the rest moves left and blanks fill in
// at the end, so the field keeps its length.
void erase(std::string& text, int from, int to) {
  // Without this test a reversed range would turn into a huge unsigned count.
  if (to <= from) return;
  text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  text.append(static_cast<std::size_t>(to - from), ' ');
}

void blank(std::string& text, int from) { std::fill(text.begin() + from, text.end(), ' '); }

bool is_blank(const std::string& text, int i) { return text[static_cast<std::size_t>(i)] == ' '; }

// The start of the word before the position, blanks in between skipped.
int word_start_before(const std::string& text, int i) {
  while (i > 0 && is_blank(text, i - 1)) --i;
  while (i > 0 && !is_blank(text, i - 1)) --i;
  // In "ab cd", position 5 leads to 3 and position 3 leads to 0.
  return i;
}

// Past the rest of the word at the position and the blanks after it.
int past_word(const std::string& text, int i) {
  const int n = static_cast<int>(text.size());
  while (i < n && !is_blank(text, i)) ++i;
  while (i < n && is_blank(text, i)) ++i;
  // In "ab  cd", position 0 leads to 4; with no later word the result is the text's length.
  return i;
}

// A start mode made from a number outside the kit's defines no field.
bool known_start_mode(StartMode mode) {
  return mode == StartMode::Blank || mode == StartMode::Text || mode == StartMode::TextClearedByFirstKey;
}

// Runs a step when the scope is left, however it is left.
template <class Step>
struct AtExit {
  Step step;
  // The step runs in a destructor, so an exception escaping from it would end the program.
  ~AtExit() { step(); }
};
template <class Step>
AtExit(Step) -> AtExit<Step>;

}  // namespace

struct EntryForm::Field {
  EntryField def;
  EntryMask mask;
  std::string text;        // the input positions as edited
  std::string start_text;  // as the run began, for Ctrl+R and Esc

  bool numeric() const { return def.conversion == Conversion::Numeric; }
  int length() const { return mask.length(); }
  int start_cursor() const {
    return def.start_mode == StartMode::TextClearedByFirstKey ? end_of_text(text) : 0;
  }

  std::string starting_text() const {
    std::string out(static_cast<std::size_t>(length()), ' ');
    if (def.start_mode != StartMode::Blank) {
      // A buffer filled from a zero-terminated text ends at its terminator.
      const std::string& source = *def.buffer;
      const std::size_t end = std::min({source.find('\0'), source.size(), out.size()});
      std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(end), out.begin());
    }
    return numeric() ? align_number(mask, out) : out;
  }

  // The character shown before an input position, 0 at the field's start.
  unsigned char shown_before(int position) const {
    // A slot directly before this one is either a literal or the previous input position. With the
    // mask A'-'A, position 1 sits in slot 2 and sees the hyphen, so mixed case starts a new word
    // there.
    const int slot = mask.inputs[static_cast<std::size_t>(position)];
    if (slot == 0) return 0;
    const MaskSlot& before = mask.slots[static_cast<std::size_t>(slot - 1)];
    return static_cast<unsigned char>(before.literal() ? before.code
                                                       : text[static_cast<std::size_t>(position - 1)]);
  }
};

EntryForm::EntryForm(KitPlatform& platform, Attribute field_attr, Attribute edit_attr)
    : EntryForm(platform.kit, platform.keyboard, platform.help_hook(), field_attr, edit_attr) {}

EntryForm::EntryForm(WindowKit& kit, Keyboard& keyboard, HelpHook& help, Attribute field_attr,
                     Attribute edit_attr)
    : kit_(kit), keyboard_(keyboard), help_(help), field_attr_(field_attr), edit_attr_(edit_attr) {}

// Defined here because destroying the vector of fields needs the complete Field type.
EntryForm::~EntryForm() = default;

int EntryForm::field_count() const { return static_cast<int>(fields_.size()); }

bool EntryForm::add_field(EntryField field) {
  if (!field.buffer || !known_start_mode(field.start_mode)) {
    kit_.set_last_error(KitError::InvalidFormat);
    return false;
  }
  auto mask = parse_entry_mask(field.mask);
  if (!mask) {
    kit_.set_last_error(KitError::InvalidFormat);
    return false;
  }
  if (kit_.active_window() == 0) {
    kit_.set_last_error(KitError::NoActiveWindow);
    return false;
  }
  if (field.row < 0 || field.col < 0 || field.row >= kit_.inside_rows() ||
      field.col + mask->width() > kit_.inside_cols()) {
    kit_.set_last_error(KitError::InvalidCoordinates);
    return false;
  }
  if (field.start_mode == StartMode::Blank) {
    *field.buffer = std::string(static_cast<std::size_t>(mask->length()), ' ');
  }
  fields_.push_back(Field{std::move(field), std::move(*mask), {}, {}});
  return true;
}

EntryForm::Result EntryForm::run() {
  if (fields_.empty()) {
    kit_.set_last_error(KitError::NoInputFields);
    return kNoFields;
  }
  // The caller's cursor and help category come back however the form ends.
  const WindowHandle window = kit_.active_window();
  const int cursor_row = kit_.cursor_row(), cursor_col = kit_.cursor_col();
  const bool cursor_visible = kit_.text_cursor_visible();
  // The shape is kept in members because show_mode also goes back to it whenever insert mode is
  // switched off.
  caller_shape_start_ = kit_.cursor_shape_start();
  caller_shape_end_ = kit_.cursor_shape_end();
  const int help_category = help_.category();
  // This also covers exceptions, such as the ProgramExit the keyboard throws while waiting for a
  // key. The cursor position belongs to the window that was active at the start, so it is put back
  // only if that window is active again.
  AtExit restore{[&] {
    kit_.set_cursor_shape(caller_shape_start_, caller_shape_end_);
    if (kit_.active_window() == window) kit_.set_cursor(cursor_row, cursor_col);
    if (cursor_visible) {
      kit_.show_text_cursor();
    } else {
      kit_.hide_text_cursor();
    }
    help_.set_category(help_category);
  }};

  // Each run starts anew from the buffers. The starting text is saved after alignment, so it is in
  // the at-rest form.
  for (Field& field : fields_) {
    field.text = field.starting_text();
    field.start_text = field.text;
    draw(field, false);
  }
  insert_ = false;
  show_mode();
  kit_.show_text_cursor();
  enter_field(0);

  for (;;) {
    // Placing the cursor before each read lets the key handlers change cursor_ alone.
    place_cursor();
    const Outcome outcome = handle(key_reader_ ? key_reader_() : keyboard_.read_key());
    if (outcome == Outcome::Open) continue;
    // The exit action runs on Esc too, and before the buffers are filled, so it still finds their
    // old contents.
    leave_field();
    for (Field& field : fields_) {
      // On acceptance the numbers are already aligned by settle_current. On Esc the current one
      // may still be left-aligned, and going back to start_text also puts that right before the
      // drawing.
      if (outcome == Outcome::Accepted) {
        *field.def.buffer = field.text;
      } else {
        field.text = field.start_text;
      }
      draw(field, false);
    }
    if (outcome == Outcome::Accepted) return kAccepted;
    kit_.set_last_error(KitError::EscapePressed);
    return kEscaped;
  }
}

EntryForm::Outcome EntryForm::handle(keys::Key key) {
  const int count = field_count();
  switch (action_of(key)) {
    case Action::Character:
      type_character(keys::char_of(key));
      return Outcome::Open;
    case Action::Enter:
      if (!settle_current(fields_[static_cast<std::size_t>(current_)].numeric())) return Outcome::Open;
      // A wrong field found among the others takes the cursor, and the form stays open.
      if (current_ == count - 1) return check_others() ? Outcome::Accepted : Outcome::Open;
      move_focus(current_ + 1);
      return Outcome::Open;
    case Action::CtrlEnter:
      // Unlike Enter, this keeps digits after the cursor: with the cursor at position 2 in 12345,
      // Enter leaves 12 and Ctrl+Enter leaves 12345.
      return settle_current(false) && check_others() ? Outcome::Accepted : Outcome::Open;
    case Action::Esc:
      return keyboard_.escape_handling() ? Outcome::Escaped : Outcome::Open;
    case Action::NextField:
      // In a form with one field these keys do nothing, not even a check.
      if (count > 1 && settle_current(false)) move_focus((current_ + 1) % count);
      return Outcome::Open;
    case Action::PreviousField:
      // Adding count keeps the remainder from going negative: from field 0 of 3 this gives 2.
      if (count > 1 && settle_current(false)) move_focus((current_ + count - 1) % count);
      return Outcome::Open;
    case Action::None:
      return Outcome::Open;
    default:
      edit(key);
      return Outcome::Open;
  }
}

void EntryForm::type_character(unsigned char ch) {
  Field& field = fields_[static_cast<std::size_t>(current_)];
  const int n = field.length();
  // The first character typed into a field that clears on the first key replaces its text.
  const int position = clear_on_type_ ? 0 : cursor_;
  // The cursor stands after the last position once the field has been filled, and nothing more
  // fits.
  if (position >= n) {
    kit_.bell();
    return;
  }
  const MaskSlot& slot = field.mask.input(position);
  const unsigned char previous = clear_on_type_ ? 0 : field.shown_before(position);
  // Conversion comes before the test, so with Upper a typed b becomes B and passes a position that
  // lists just ABC.
  const unsigned char stored = convert_typed(field.def.conversion, slot, ch, previous);
  // A nonblank last character would be pushed out by an insertion, so insert mode refuses to type
  // into such a field.
  const bool full = field.text.back() != ' ';
  if (!slot_accepts(slot, stored) || (insert_ && full && !clear_on_type_)) {
    kit_.bell();
    return;
  }
  // The old text goes only after the new character has been accepted; a refused one leaves both
  // the text and the pending clear in place.
  if (clear_on_type_) {
    blank(field.text, 0);
    clear_on_type_ = false;
  }
  // The character popped off the end is a blank, given the test above. Inserting X at position 1
  // turns "AB  " into "AXB ".
  if (insert_) {
    field.text.insert(static_cast<std::size_t>(position), 1, static_cast<char>(stored));
    field.text.pop_back();
  } else {
    field.text[static_cast<std::size_t>(position)] = static_cast<char>(stored);
  }
  cursor_ = position + 1;
  draw(field, true);
}

void EntryForm::edit(keys::Key key) {
  Field& field = fields_[static_cast<std::size_t>(current_)];
  std::string& text = field.text;
  const int n = field.length();
  // Any key that gets here counts as editing, so the next typed character joins the text instead
  // of replacing it.
  clear_on_type_ = false;
  switch (action_of(key)) {
    case Action::Left:
      cursor_ = std::max(0, cursor_ - 1);
      break;
    case Action::Right:
      // Right stops on the last position, yet must not pull back a cursor standing after it: with
      // five positions, 4 stays 4 and 5 stays 5.
      cursor_ = std::max(cursor_, std::min(n - 1, cursor_ + 1));
      break;
    case Action::Home:
      cursor_ = 0;
      break;
    case Action::End:
      cursor_ = end_of_text(text);
      break;
    case Action::WordLeft:
      cursor_ = word_start_before(text, cursor_);
      break;
    case Action::WordRight: {
      const int next = past_word(text, cursor_);
      // With no word after the cursor it goes to the end of the text.
      cursor_ = next < n ? next : std::max(cursor_, end_of_text(text));
      break;
    }
    case Action::Insert:
      insert_ = !insert_;
      show_mode();
      break;
    case Action::Delete:
      if (cursor_ < n) erase(text, cursor_, cursor_ + 1);
      break;
    case Action::Backspace:
      if (cursor_ > 0) {
        --cursor_;
        erase(text, cursor_, cursor_ + 1);
      }
      break;
    // Just the part before the cursor goes; the rest of a word the cursor stands in moves left.
    case Action::DeleteWordBack: {
      const int from = word_start_before(text, cursor_);
      erase(text, from, cursor_);
      cursor_ = from;
      break;
    }
    case Action::DeleteWordAhead:
      // The blanks after the word go with it, so the next word lands at the cursor: "one two" from
      // position 0 becomes "two" and four blanks.
      erase(text, cursor_, past_word(text, cursor_));
      break;
    case Action::ClearField:
      blank(text, cursor_);
      break;
    case Action::ClearForm:
      blank(text, cursor_);
      // Later fields are cleared whole and drawn at rest; fields before the current one keep their
      // text.
      for (std::size_t later = static_cast<std::size_t>(current_) + 1; later < fields_.size(); ++later) {
        blank(fields_[later].text, 0);
        draw(fields_[later], false);
      }
      break;
    case Action::Restore:
      // The saved number is right-aligned and has to be moved left for editing. The cursor is
      // worked out afterwards, since it may depend on the restored text.
      text = field.numeric() ? unalign_number(field.mask, field.start_text) : field.start_text;
      cursor_ = field.start_cursor();
      break;
    default:
      break;
  }
  draw(field, true);
}

// True leaves a number aligned and ready for the field to be left. False leaves it moved left
// again, with the cursor on the wrong position, so editing can go on.
bool EntryForm::settle_current(bool drop_after_cursor) {
  Field& field = fields_[static_cast<std::size_t>(current_)];
  if (field.numeric()) {
    // Enter inside a number ends it at the cursor; at the field's start it
    // keeps the number, so Enter alone passes a field on unchanged.
    if (drop_after_cursor && cursor_ > 0) blank(field.text, std::min(cursor_, field.length()));
    field.text = align_number(field.mask, field.text);
  }
  int wrong = first_mismatch(field.mask, field.text, field.numeric());
  const bool mask_fault = wrong != 0;
  // The validate action sees the aligned text, and only when the mask has passed. Its own failure
  // sounds no bell, which is why mask_fault is noted first.
  if (const auto validate = field.def.validate; !wrong && validate) wrong = validate(field.text);
  if (!wrong) return true;
  if (mask_fault) kit_.bell();
  // The clamp keeps any number from a validate action inside the field: 9 in a field of five gives
  // position 4.
  int position = std::clamp(wrong - 1, 0, field.length() - 1);
  if (field.numeric()) {
    // The position must be converted while the text is still aligned. In "   42", position 4
    // becomes 1, the same digit in "42   ".
    position = unaligned_position(field.mask, field.text, position);
    field.text = unalign_number(field.mask, field.text);
  }
  cursor_ = position;
  clear_on_type_ = false;
  draw(field, true);
  return false;
}

bool EntryForm::check_others() {
  for (int i = 0; i < field_count(); ++i) {
    // The callers have just settled the current field. The others were aligned when filled or
    // left, so they are checked as they stand.
    if (i == current_) continue;
    Field& field = fields_[static_cast<std::size_t>(i)];
    int wrong = first_mismatch(field.mask, field.text, field.numeric());
    if (wrong) kit_.bell();
    if (const auto validate = field.def.validate; !wrong && validate) wrong = validate(field.text);
    if (wrong) {
      move_focus(i, wrong);
      return false;
    }
  }
  return true;
}

// A mismatch is a 1-based position in the target's text at rest; 0 leaves the cursor where
// enter_field puts it.
void EntryForm::move_focus(int to, int mismatch) {
  Field& target = fields_[static_cast<std::size_t>(to)];
  int position = -1;
  if (mismatch) {
    position = std::clamp(mismatch - 1, 0, target.length() - 1);
    // This has to come before enter_field, which moves the number left and so changes what the
    // position refers to.
    if (target.numeric()) position = unaligned_position(target.mask, target.text, position);
  }
  leave_field();
  enter_field(to);
  // enter_field sets the cursor and the pending clear from the start mode, so the wrong position
  // overrides them afterwards, and typing there corrects the text instead of replacing it.
  if (position >= 0) {
    cursor_ = position;
    clear_on_type_ = false;
  }
}

void EntryForm::enter_field(int index) {
  current_ = index;
  Field& field = fields_[static_cast<std::size_t>(index)];
  help_.set_category(field.def.help_category);
  // Field actions run from copies: one may change the field it came from.
  if (const auto on_entry = field.def.on_entry) on_entry();
  if (field.numeric()) field.text = unalign_number(field.mask, field.text);
  cursor_ = field.start_cursor();
  clear_on_type_ = field.def.start_mode == StartMode::TextClearedByFirstKey;
  draw(field, true);
}

void EntryForm::leave_field() {
  Field& field = fields_[static_cast<std::size_t>(current_)];
  draw(field, false);
  if (const auto on_exit = field.def.on_exit) on_exit();
}

void EntryForm::draw(const Field& field, bool editing) {
  const EntryMask& mask = field.mask;
  std::string cells;
  for (const MaskSlot& slot : mask.slots) cells += slot.literal() ? slot.code : ' ';
  for (int i = 0; i < mask.length(); ++i) {
    // A hidden position keeps the blank set above, so typing there moves the cursor but shows
    // nothing.
    if (slot_hidden(mask.input(i), field.def.conversion)) continue;
    cells[static_cast<std::size_t>(mask.inputs[static_cast<std::size_t>(i)])] =
        field.text[static_cast<std::size_t>(i)];
  }
  // A number at rest with nothing in it shows as 0.
  if (field.numeric() && !editing && mask.integer_length > 0 &&
      field.text.find_first_not_of(' ') >= static_cast<std::size_t>(mask.integer_length)) {
    // The 0 is painted only and the text stays blank. With three integer positions, a blank
    // integer part and 50 after the point show as "  0.50".
    const int last = mask.integer_length - 1;
    if (!slot_hidden(mask.input(last), field.def.conversion)) {
      cells[static_cast<std::size_t>(mask.inputs[static_cast<std::size_t>(last)])] = '0';
    }
  }
  kit_.print_at(field.def.row, field.def.col, editing ? edit_attr_ : field_attr_, cells);
}

void EntryForm::place_cursor() {
  const Field& field = fields_[static_cast<std::size_t>(current_)];
  const EntryMask& mask = field.mask;
  int col;
  if (cursor_ < mask.length()) {
    // Slots are one column wide, so a slot's index is its column offset: with A'-'A, cursor 1
    // lands in column 2.
    col = mask.inputs[static_cast<std::size_t>(cursor_)];
  } else if (field.def.col + mask.width() < kit_.inside_cols()) {
    col = mask.width();  // just after the field: the field is full
  } else {
    // A full field touching the window's right edge has no column after it, so the cursor rests on
    // the last input position.
    col = mask.inputs.back();
  }
  kit_.set_cursor(field.def.row, field.def.col + col);
}

void EntryForm::show_mode() {
  if (!insert_) {
    kit_.set_cursor_shape(caller_shape_start_, caller_shape_end_);
  } else if (caller_shape_start_ < 4) {
    kit_.set_cursor_shape(6, 7);  // the caller's cursor is a block already
  } else {
    kit_.set_cursor_shape(0, 7);
  }
}

}  // namespace zk
