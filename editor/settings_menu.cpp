/*
 * Builds a bar menu with a Quit pulldown, runs it, and then restores the main screen. The form
 * items call their editors and come back to the bar, while the two Quit items save or reload the
 * configuration and close the menu. The main screen's idle hook, hot keys and window are taken
 * down before the run and set up again after it.
 */
#include "editor/settings_menu.h"

#include <memory>

#include "core/fatal_error.h"
#include "core/help_categories.h"
#include "core/help_setup.h"
#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/run_config_file.h"
#include "core/zeltik.h"
#include "editor/colour_editor.h"
#include "editor/password_form.h"
#include "editor/program_defaults_form.h"
#include "editor/quick_key_form.h"
#include "platform/kit/pulldown_menu.h"

namespace zk {
namespace {

// The settings keep to fixed colours, readable whatever the colour table.
constexpr Attribute kBar = kBlackOnLightGrey;

void style(MenuDefinition& menu) {
  menu.border_attr = menu.inside_attr = kLightGrey;
  menu.text_attr = kLightGrey;
  menu.letter_attr = kBrightWhite;
  menu.unavailable_attr = kBlack;
  menu.bar_attr = kBar;
}

// An item that owns a pulldown passes nullptr as its action; the pulldown itself is attached
// later.
MenuItem bar_item(int col, const char* text, char letter, int id, int flags, std::function<void()> action) {
  return {.row = 0,
          .col = col,
          .text = text,
          .letter = letter,
          .id = id,
          .flags = flags,
          .action = std::move(action)};
}

MenuDefinition settings_bar(Zeltik& z) {
  // Shared ownership, so the pulldown lives on in the bar's item after this function returns.
  auto quit = std::make_shared<MenuDefinition>();
  // Sized to its content: rows 3 and 4 inside the border hold the two items, and columns 65 to 78
  // match the bar width of 14.
  quit->top = 2;
  quit->left = 64;
  quit->bottom = 5;
  quit->right = 79;
  quit->border_style = BorderStyle::DoubleHorizontal;
  quit->kind = kMenuVertical;
  quit->bar_width = 14;
  quit->text_offset = 1;
  quit->initial_id = 51;
  style(*quit);
  quit->items = {
      {.row = 0,
       .col = 0,
       .text = "Save Changes",
       .letter = 'S',
       .id = 51,
       .flags = kItemRunsAndCloses,
       .action = [&z] { save_run_config(z); }},
      {.row = 1,
       .col = 0,
       .text = "Cancel",
       .letter = 'C',
       .id = 52,
       .flags = kItemRunsAndCloses,
       .action = [&z] { load_run_config(z); }},
  };

  MenuDefinition bar;
  bar.top = 0;
  bar.left = 0;
  bar.bottom = 2;
  bar.right = 79;
  bar.border_style = BorderStyle::DoubleVertical;
  bar.open_action = [&z] { z.kit.set_title("[ Select Item to Modify ]", TitleAlign::Centre, kBrightWhite); };
  bar.kind = kMenuBar;
  bar.initial_id = 10;
  style(bar);
  bar.items = {
      bar_item(2, " Main Defaults ", 'M', 10, kItemRunsAndStays, [&z] { edit_program_defaults(z); }),
      bar_item(20, " Change Colors ", 'C', 20, kItemRunsAndStays, [&z] { run_colour_editor(z); }),
      bar_item(38, " Passwords ", 'P', 30, kItemRunsAndStays, [&z] { edit_passwords(z); }),
      bar_item(52, " Function Keys ", 'F', 40, kItemRunsAndStays, [&z] { edit_quick_keys(z); }),
      bar_item(70, " Quit ", 'Q', 50, kItemOwnsPulldown, nullptr),
  };
  // Relies on Quit being last in the list; an item added after it would get the pulldown instead.
  bar.items.back().pulldown = quit;
  return bar;
}

}  // namespace

void open_settings_menu(Zeltik& z) {
  HelpFacility& help = z.platform.help;
  help.set_category(help::kSettingsMenu);
  static_cast<void>(help.push_category(help::kSettingsMenu));
  z.hooks.screen_state = kSettingsScreen;
  z.keyboard.clear_idle_hook();
  remove_navigation_hot_keys(z);
  // The settings stand on an otherwise empty screen.
  z.kit.close_window();

  MenuDefinition bar = settings_bar(z);
  // Only Quit leaves: Esc on the bar does nothing.
  z.keyboard.set_escape_handling(false);
  const int result = PulldownMenu(z.platform, bar).run();
  // Switched back before the result is looked at, so Esc works again on the failure path too.
  z.keyboard.set_escape_handling(true);
  // With Esc off, the way out is a Quit item, so kMenuEnded is treated as a kit failure.
  if (result == kMenuEnded) fatal_error(z, kFatalKitError);

  // A backdrop for the redraw to replace.
  open_window_or_die(z, 0, 0, 24, 79, BorderStyle::None, 0, kLightGrey);
  // Redraw first, then highlight, or the fresh screen would cover the marked choice.
  redraw_menu_screen(z);
  highlight_current_choice(z);
  install_main_screen_hook(z);
  define_navigation_hot_keys(z);
  z.kit.hide_text_cursor();

  // Changed colours reach the help window at once.
  help.clear_categories();
  // Needed after "Cancel" as well, since reloading the configuration can change the colours back.
  define_help(z);
  help.set_category(help::kMainScreen);
  z.hooks.screen_state = kMainScreen;
}

}  // namespace zk
