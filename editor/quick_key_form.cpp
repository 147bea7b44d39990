/*
 * Edits the descriptions, commands, options and prompt switches of F9 and F10 as strings in one
 * settings form, then stores them in the configuration in memory. The two keys have the same four
 * fields and are handled alike, so a change to one block usually belongs in the other.
 */
#include "editor/quick_key_form.h"

#include <string>

#include "core/help_categories.h"
#include "core/zeltik.h"
#include "editor/settings_form.h"

namespace zk {

// The strings must live until the form returns, because its entries point to them; the
// configuration changes only in the assignments at the end.
void edit_quick_keys(Zeltik& z) {
  RunConfig& c = z.config;
  std::string f9_description = c.f9_screen_description.str(), f9_command = c.f9_dos_command.str(),
              f9_options = c.f9_command_options.str(), f9_prompt = switch_text(c.f9_prompt_required),
              f10_description = c.f10_screen_description.str(), f10_command = c.f10_dos_command.str(),
              f10_options = c.f10_command_options.str(), f10_prompt = switch_text(c.f10_prompt_required);
  const std::string text20(20, '?');
  const Conversion none = Conversion::None, upper = Conversion::Upper;
  // F10's block repeats F9's five rows lower, on rows 6 to 9 after rows 1 to 4. The differing text
  // starts, 5 and 11, are evened out by the text lengths, so all the fields begin at column 36.
  run_settings_form(
      z, {.bottom = 19, .title = "[ Change Programmable Function Quick Keys ]", .closing_row = 12},
      {
          {1, 5, "F9:   Screen Description:     [       ]", 1, 36, "???????", none,
           help::kQuickKeyDescription, &f9_description},
          {2, 11, "Functions DOS Command:  [                    ]", 2, 36, text20, none,
           help::kQuickKeyCommand, &f9_command},
          {3, 11, "Command Options:        [                    ]", 3, 36, text20, none,
           help::kQuickKeyOptions, &f9_options},
          {4, 11, "Is a Prompt Required    [ ]", 4, 36, "Y", upper, help::kQuickKeyPrompt, &f9_prompt},
          {6, 5, "F10:  Screen Description:     [       ]", 6, 36, "???????", none,
           help::kQuickKeyDescription, &f10_description},
          {7, 11, "Functions DOS Command:  [                    ]", 7, 36, text20, none,
           help::kQuickKeyCommand, &f10_command},
          {8, 11, "Command Options:        [                    ]", 8, 36, text20, none,
           help::kQuickKeyOptions, &f10_options},
          {9, 11, "Is a Prompt Required    [ ]", 9, 36, "Y", upper, help::kQuickKeyPrompt, &f10_prompt},
      });
  // Texts are stored as the form left them, while the prompt answers go through switch_value to
  // become switches again.
  c.f9_screen_description = f9_description;
  c.f9_dos_command = f9_command;
  c.f9_command_options = f9_options;
  c.f9_prompt_required = switch_value(f9_prompt);
  c.f10_screen_description = f10_description;
  c.f10_dos_command = f10_command;
  c.f10_command_options = f10_options;
  c.f10_prompt_required = switch_value(f10_prompt);
}

}  // namespace zk
