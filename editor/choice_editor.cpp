#include "editor/choice_editor.h"

#include <string>

#include "core/dialog_scope.h"
#include "core/fatal_error.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/menu_book_file.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "editor/save_question.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"

namespace zk {
namespace {

// The window at rest; while the path is edited its top moves up to make
// room for the reminder below the fields.
constexpr int kTop = 16, kLeft = 1, kBottom = 23, kRight = 78;
constexpr int kEnlargedTop = 9;
// The bottom of the window moved up, before it grows and after it shrinks.
constexpr int kRaisedBottom = kEnlargedTop + (kBottom - kTop);

struct ReminderText {
  int row, col;
  const char* text;
};

// What the path's special characters do.
constexpr ReminderText kReminder[] = {
    {9, 10, ";  =  Seperate Commands"}, {9, 43, "@  =  Shell"},
    {10, 10, "#  =  Request prompt"},   {10, 43, "~  =  No return"},
    {11, 10, "^  =  Password prompt"},  {11, 43, "%  =  Alternate menus"},
};

// The kit draws a fresh border whenever the window changes size, so the
// title and the key hint are written again after each change.
void label_borders(Zeltik& z) {
  const Attribute attr = z.colour(Colour::InputWindowBorder);
  z.kit.set_title(" Editing Menu Selection ", TitleAlign::Centre, attr);
  z.kit.border_text(BorderEdge::Bottom, 63, " F1 = Help ", attr);
}

// The window slides up with its fields and grows down to its old bottom,
// with the reminder in the new rows. A window the kit cannot move or
// resize ends the program, like one it cannot open.
void show_path_reminder(Zeltik& z) {
  WindowKit& kit = z.kit;
  if (!kit.move_window(kEnlargedTop, kLeft) || !kit.resize_window(kBottom, kRight)) {
    fatal_error(z, kFatalKitError);
  }
  label_borders(z);
  const Attribute attr = z.colour(Colour::InputWindowNormalText);
  kit.print_centred(7, attr, "Special Characters for Path   -   Press <F1> for more help!");
  for (const ReminderText& line : kReminder) kit.print_at(line.row, line.col, attr, line.text);
}

// Shrinking first cuts the reminder off; the fields slide back down.
void hide_path_reminder(Zeltik& z) {
  WindowKit& kit = z.kit;
  if (!kit.resize_window(kRaisedBottom, kRight) || !kit.move_window(kTop, kLeft)) {
    fatal_error(z, kFatalKitError);
  }
  label_borders(z);
}

}  // namespace

void edit_current_choice(Zeltik& z) {
  const Choice& choice = z.book.current();
  std::string name = choice.name.str();
  std::string description = choice.description.str();
  std::string path = choice.path.str();

  DialogScope dialog(z, {.top = kTop,
                         .left = kLeft,
                         .bottom = kBottom,
                         .right = kRight,
                         .border = BorderStyle::DoubleHorizontal,
                         .screen_state = kChoiceEditorScreen,
                         .hide_pointer = true,
                         .remove_hot_keys = true,
                         .hook = DialogHook::None,
                         .end = DialogEnd::MainScreen});
  label_borders(z);
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  z.kit.print_at(0, 1, normal, "Name: ");
  z.kit.print_at(2, 1, normal, "Description: ");
  z.kit.print_at(4, 1, normal, "Path: ");

  EntryForm form = input_window_form(z);
  add_field_or_die(z, form,
                   {.row = 1,
                    .col = 0,
                    .buffer = &name,
                    .mask = std::string(kChoiceNameWidth, '?'),
                    .start_mode = StartMode::Text,
                    .help_category = help::kChoiceName});
  add_field_or_die(z, form,
                   {.row = 3,
                    .col = 0,
                    .buffer = &description,
                    .mask = std::string(kDescriptionWidth, '?'),
                    .start_mode = StartMode::Text,
                    .help_category = help::kChoiceDescription});
  add_field_or_die(z, form,
                   {.row = 5,
                    .col = 0,
                    .buffer = &path,
                    .mask = std::string(kPathWidth, '?'),
                    .start_mode = StartMode::Text,
                    .on_entry = [&z] { show_path_reminder(z); },
                    .on_exit = [&z] { hide_path_reminder(z); },
                    .help_category = help::kChoicePath});

  if (run_form_or_die(z, form) == EntryForm::kAccepted && ask_save_question(z) == 'Y') {
    Choice& edited = z.book.current();
    edited.set_name(name);
    edited.description = trim_blanks(description);
    edited.path = trim_blanks(path);
    write_menu_book(z, z.book.menu_file_name.str());
  }
  dialog.close();
  redraw_menu_screen(z);
}

}  // namespace zk
