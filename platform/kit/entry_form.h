#pragma once
// The kit's entry forms: masked fields in the active window, edited one at a
// time and handed back to the callers' buffers only when the form is
// accepted. The mask language is in platform/entry_mask.h.
//
// Keys: Enter goes to the next field and accepts on the last; Ctrl+Enter
// accepts from any field; Esc leaves (only while the keyboard's Esc
// handling is on); Tab, Down and Shift+Tab, Up go to the next and previous
// field, wrapping round; Left, Right, Home, End, Ctrl+Left and Ctrl+Right
// move; Ins switches insert and overwrite (the form starts in overwrite);
// Del and Backspace delete a character, Ctrl+Backspace and Ctrl+T a word;
// Ctrl+U clears to the end of the field, Ctrl+Y to the end of the form;
// Ctrl+R gives the field its starting text back. A refused character
// sounds the bell. F1 is the kit's hot key; the form only makes the
// field's help category current while the field has the cursor.
//
// A field is checked when the cursor leaves it and, with all the others,
// when the form is accepted: its mask first (the bell sounds), then its
// validate action; a field that fails keeps or takes the cursor, at the
// wrong position. A numeric field is edited moved to the left and kept
// right-aligned at rest; Enter in it drops the text from the cursor on,
// unless the cursor is on the first position.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/entry_mask.h"
#include "platform/terminal/bios_keys.h"
#include "platform/terminal/screen_image.h"

namespace zk {

class HelpHook;
class Keyboard;
class KitPlatform;
class WindowKit;

// How a field starts; the numbers are the kit's.
enum class StartMode : int {
  // The buffer is blanked when the field is added.
  Blank = 0,
  // The buffer's text, blank-padded or cut to the field.
  Text = 1,
  // Like Text, with the cursor at the end of the text; the first character
  // typed that the field takes clears it first, while an editing or
  // movement key first keeps the text. Applies each time the field is
  // entered.
  TextClearedByFirstKey = 2,
};

struct EntryField {
  int row = 0, col = 0;           // inside the active window
  std::string* buffer = nullptr;  // the input positions only, never the literals
  std::string mask = {};
  Conversion conversion = Conversion::None;
  StartMode start_mode = StartMode::Text;
  // Runs on the field's text when the cursor leaves the field and when the
  // form is accepted: 0 lets it pass, otherwise the 1-based position of the
  // first wrong character, where the cursor then goes.
  std::function<int(std::string_view text)> validate = nullptr;
  std::function<void()> on_entry = nullptr, on_exit = nullptr;
  int help_category = 0;
};

class EntryForm {
 public:
  using KeyReader = std::function<keys::Key()>;

  // What running a form gives; the numbers are the kit's.
  enum Result : int { kAccepted = 0, kEscaped = 1, kNoFields = -1 };

  EntryForm(KitPlatform& platform, Attribute field_attr, Attribute edit_attr);
  EntryForm(WindowKit& kit, Keyboard& keyboard, HelpHook& help, Attribute field_attr, Attribute edit_attr);
  ~EntryForm();
  EntryForm(const EntryForm&) = delete;
  EntryForm& operator=(const EntryForm&) = delete;

  // Defines a field; false, with the kit's last error, for a bad mask or
  // start mode or no buffer (InvalidFormat), no active window
  // (NoActiveWindow) or a field that does not fit inside it
  // (InvalidCoordinates). A failed field is not defined and its buffer is
  // left alone.
  [[nodiscard]] bool add_field(EntryField field);
  int field_count() const;

  // The form's own key function, read instead of the keyboard's read_key.
  void set_key_reader(KeyReader reader) { key_reader_ = std::move(reader); }

  // Runs the form: kAccepted, kEscaped (buffers untouched, last error
  // EscapePressed) or kNoFields (last error NoInputFields). The text cursor
  // and its shape, and the current help category, are as before at the end.
  [[nodiscard]] Result run();

 private:
  struct Field;
  enum class Outcome { Open, Accepted, Escaped };

  Outcome handle(keys::Key key);
  void type_character(unsigned char ch);
  void edit(keys::Key key);
  bool settle_current(bool drop_after_cursor);
  bool check_others();
  void move_focus(int to, int mismatch = 0);
  void enter_field(int index);
  void leave_field();
  void draw(const Field& field, bool editing);
  void place_cursor();
  void show_mode();

  WindowKit& kit_;
  Keyboard& keyboard_;
  HelpHook& help_;
  Attribute field_attr_, edit_attr_;
  std::vector<Field> fields_;
  KeyReader key_reader_;

  // The state of a running form.
  int current_ = 0;
  int cursor_ = 0;  // an input position, or the field's length after the last one
  bool insert_ = false;
  bool clear_on_type_ = false;
  int caller_shape_start_ = 6, caller_shape_end_ = 7;
};

}  // namespace zk
