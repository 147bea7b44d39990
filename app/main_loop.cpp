#include "app/main_loop.h"

#include <cctype>

#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/zeltik.h"
#include "editor/choice_editor.h"
#include "editor/choose_page_dialog.h"
#include "editor/page_name_dialog.h"
#include "editor/page_operations.h"
#include "editor/settings_menu.h"
#include "platform/terminal/bios_keys.h"
#include "run/access_check.h"
#include "run/choice_runner.h"
#include "run/quit.h"
#include "utilities/system_information.h"
#include "utilities/utilities_panel.h"

namespace zk {
namespace {

// The main-screen letters: the conditions each needs, in the order they are
// tested, and what it does.
struct LetterCommand {
  char letter;
  bool needs_editing;           // Menu Editing Allowed must be Y
  int refused_clipboard_state;  // the letter does nothing while the clipboard holds this
  bool guarded;                 // the access check of the kind below must pass
  AccessKind access;
  void (*action)(Zeltik&);
};

constexpr int kNoRefusal = -1;
constexpr AccessKind kEdit = AccessKind::Edit;

const LetterCommand kLetterCommands[] = {
    {'A', true, kNoRefusal, true, kEdit, add_page},
    {'C', true, ChoiceClipboard::Transferred, true, kEdit, copy_choice},
    {'D', true, kNoRefusal, true, kEdit, delete_page},
    {'E', true, kNoRefusal, true, kEdit, edit_current_choice},
    {'G', false, kNoRefusal, false, kEdit, choose_page},
    {'I', true, kNoRefusal, true, kEdit, insert_page},
    {'M', false, kNoRefusal, true, kEdit, open_settings_menu},
    {'P', true, kNoRefusal, true, kEdit, rename_current_page},
    {'Q', false, kNoRefusal, true, AccessKind::Quit, quit_confirmation},
    {'S', false, kNoRefusal, false, kEdit, show_system_information},
    {'T', true, ChoiceClipboard::Copied, true, kEdit, transfer_choice},
    {'U', false, kNoRefusal, false, kEdit, open_utilities_panel_by_letter},
};

// The letter's conditions, tested left to right so that a password is
// asked only when everything before it holds.
bool letter_allowed(Zeltik& z, const LetterCommand& command) {
  if (command.needs_editing && !is_yes(z.config.menu_editing_allowed)) return false;
  if (z.book.clipboard.state == command.refused_clipboard_state) return false;
  return !command.guarded || access_check(z, command.access) == kAccessAllowed;
}

}  // namespace

int wait_for_main_key(Zeltik& z) {
  define_navigation_hot_keys(z);
  highlight_current_choice(z);
  z.kit.set_cursor(22, 44);
  install_main_screen_hook(z);
  z.kit.hide_text_cursor();
  show_mouse_pointer(z);
  const int key = keys::char_of(z.keyboard.discard_and_read_key());
  z.main.last_key = key;
  hide_mouse_pointer(z);
  z.keyboard.clear_idle_hook();
  return key;
}

void dispatch_key(Zeltik& z, int key) {
  hide_mouse_pointer(z);
  remove_navigation_hot_keys(z);
  if (key >= 'a' && key <= 'z') key = std::toupper(key);
  if (key == '\r' || (key >= '0' && key <= '9')) run_current_choice(z, key);
  for (const LetterCommand& command : kLetterCommands) {
    if (command.letter == key && letter_allowed(z, command)) command.action(z);
  }
  show_mouse_pointer(z);
}

void run_main_loop(Zeltik& z) {
  for (;;) dispatch_key(z, wait_for_main_key(z));
}

}  // namespace zk
