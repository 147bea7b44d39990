/*
 * Draws a window from a layout and a list of fields, then runs one entry form over them. Labels,
 * closing line and decoration are drawn before the form is built. The form works on the callers'
 * own strings through pointers, so those must outlive the call, and callers read their answers
 * from them afterwards.
 */
#include "editor/settings_form.h"

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/kit/entry_form.h"

namespace zk {
namespace {

constexpr Attribute kFieldBeingEdited = kBlackOnLightGrey;
constexpr const char* kClosingLine = "Press <ESC> to end editing,  Press <F1> for Help in any field!";

}  // namespace

void run_settings_form(Zeltik& z, const SettingsFormLayout& layout,
                       const std::vector<SettingsField>& fields) {
  hide_mouse_pointer(z);
  {
    DialogScope dialog(z, {.top = 5,
                           .left = 0,
                           .bottom = layout.bottom,
                           .right = 79,
                           .border = BorderStyle::Double,
                           .fixed_border_attr = kLightGrey,
                           .fixed_inside_attr = kLightGrey,
                           .title = layout.title});
    for (const SettingsField& field : fields)
      z.kit.print_at(field.label_row, field.label_col, kLightGrey, field.label);
    z.kit.print_centred(layout.closing_row, kLightGrey, kClosingLine);
    if (layout.decorate) layout.decorate();

    EntryForm form(z.platform, kLightGrey, kFieldBeingEdited);
    for (const SettingsField& field : fields) {
      add_field_or_die(z, form,
                       {.row = field.row,
                        .col = field.col,
                        .buffer = field.buffer,
                        .mask = field.mask,
                        .conversion = field.conversion,
                        .start_mode = StartMode::Text,
                        .help_category = field.help_category});
    }
    // Esc ends the form as Ctrl+Enter does: every change is kept.
    form.set_key_reader([&z] {
      // Just Esc is swapped; other keys reach the form as read.
      const keys::Key key = z.keyboard.read_key();
      return key == keys::kEsc ? keys::kCtrlEnter : key;
    });
    // The result is dropped: with Esc turned into Ctrl+Enter, there is no cancelled form to tell
    // callers about.
    static_cast<void>(run_form_or_die(z, form));
  }
  show_mouse_pointer(z);
  z.kit.hide_text_cursor();
}

std::string switch_text(char value) { return std::string(1, value); }

// "Y " gives 'Y'; an empty string gives the zero character, which is neither answer.
char switch_value(const std::string& field) { return field[0]; }

}  // namespace zk
