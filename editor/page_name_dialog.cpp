/*
 * Edits a copy of the shown page's name in a one-line window and stores it only after the field is
 * accepted and the save question is answered with Y. The window must be closed before the main
 * screen's hook and picture are restored.
 */
#include "editor/page_name_dialog.h"

#include <string>

#include "core/dialog_scope.h"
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
void rename_current_page(Zeltik& z) {
  std::string name = z.book.shown_page().name.str();

  DialogScope dialog(z, {.top = 18,
                         .left = 15,
                         .bottom = 20,
                         .right = 65,
                         .border = BorderStyle::DoubleVertical,
                         .title = " Enter New Page Name ",
                         .hide_pointer = true,
                         .remove_hot_keys = true,
                         .hook = DialogHook::Clock});
  z.kit.border_text(BorderEdge::Bottom, 35, " F1 = Help ", z.colour(Colour::InputWindowBorder));

  // The save question is asked only when the field was accepted; leaving the field in another way
  // skips it, and the page keeps its name.
  if (run_field_or_die(z, {.row = 0,
                           .col = 5,
                           .buffer = &name,
                           .mask = std::string(kPageNameWidth, '?'),
                           .start_mode = StartMode::Text,
                           .help_category = help::kPageName}) == EntryForm::kAccepted &&
      ask_save_question(z) == 'Y') {
    z.book.shown_page().name = trim_blanks(name);
    write_menu_book(z, z.book.menu_file_name.str());
  }
  // Closed by hand, not at the end of the scope, so that the window is gone before the main
  // screen's hook is installed and the screen redrawn.
  dialog.close();
  install_main_screen_hook(z);
  redraw_menu_screen(z);
}

}  // namespace zk
