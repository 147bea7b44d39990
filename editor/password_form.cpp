/*
 * Copies the passwords and their switches into strings, lets the settings form edit those, and
 * stores them back into the configuration in memory. The run, edit and quit switches pass through
 * store_pair, which ties each one to its password.
 */
#include "editor/password_form.h"

#include <string>

#include "core/help_categories.h"
#include "core/zeltik.h"
#include "editor/settings_form.h"
#include "platform/base/text_format.h"

namespace zk {
namespace {

// A switch stays on only with a password to ask for.
template <std::size_t N>
void store_pair(char& switch_setting, FixedText<N>& password, const std::string& switch_field,
                const std::string& password_field) {
  // The password is stored first because the test reads the stored text. A switch of Y with twenty
  // blanks becomes N, while a switch of N leaves its password stored for later use.
  switch_setting = switch_value(switch_field);
  password = password_field;
  if (is_yes(switch_setting) && trim_blanks(password.view()).empty()) switch_setting = 'N';
}

}  // namespace

// The form writes through pointers into these local strings, so the configuration stays as it was
// until the form returns.
void edit_passwords(Zeltik& z) {
  RunConfig& c = z.config;
  std::string run_switch = switch_text(c.use_run_password), run_password = c.menu_choice_password.str(),
              quick_switch = switch_text(c.use_password_for_quick_keys),
              edit_switch = switch_text(c.use_edit_password), edit_password = c.edit_modify_password.str(),
              quit_switch = switch_text(c.use_quit_password), quit_password = c.quit_password.str();
  // As wide as the twenty blanks between the brackets of each password field.
  const std::string password_mask(20, '?');
  const Conversion upper = Conversion::Upper, hidden = Conversion::Password;
  // The lines on rows 6 and 10 part the form into its three groups: run on rows 1 to 5, edit on 7
  // to 9 and quit on 11 to 13.
  auto separators = [&z] {
    for (int row : {6, 10})
      z.kit.horizontal_line(row, 0, z.kit.inside_cols(), BorderStyle::DoubleVertical, kLightGrey);
  };
  // An entry's second position is the cell after its opening bracket: the first text starts at
  // column 5 and has 46 characters before the bracket, so its field starts at 5 + 46 + 1 = 52. A
  // change to a text's length must move the field too.
  run_settings_form(
      z, {.bottom = 23, .title = "[ Change Password Defaults ]", .closing_row = 16, .decorate = separators},
      {
          {1, 5, "Use a Password to run a Menu Choice (Y/N).....[ ]", 1, 52, "Y", upper,
           help::kPasswordSwitch, &run_switch},
          {3, 5, "Menu Choice Password..........................[                    ]", 3, 52, password_mask,
           hidden, help::kRunPassword, &run_password},
          {5, 5, "Use above Password to run Function Quick Keys (Y/N)..[ ]", 5, 59, "Y", upper,
           help::kQuickKeyPasswordSwitch, &quick_switch},
          {7, 5, "Use a Password to Edit or Modify Menus (Y/N)..[ ]", 7, 52, "Y", upper,
           help::kPasswordSwitch, &edit_switch},
          {9, 5, "Edit/Modify Password..........................[                    ]", 9, 52, password_mask,
           hidden, help::kEditPassword, &edit_password},
          {11, 5, "Use a Password to Quit ZELTIK (Y/N)...........[ ]", 11, 52, "Y", upper,
           help::kPasswordSwitch, &quit_switch},
          {13, 5, "Quit Password.................................[                    ]", 13, 52,
           password_mask, hidden, help::kQuitPassword, &quit_password},
      });
  // Each switch goes with its own password; the result of the form is not looked at, so the
  // strings are stored however it was left.
  store_pair(c.use_run_password, c.menu_choice_password, run_switch, run_password);
  store_pair(c.use_edit_password, c.edit_modify_password, edit_switch, edit_password);
  store_pair(c.use_quit_password, c.quit_password, quit_switch, quit_password);
  // The quick keys ask the run password; this switch is stored as typed.
  c.use_password_for_quick_keys = switch_value(quick_switch);
}

}  // namespace zk
