/*
 * Turns the general settings into text, has the settings form edit the text, and turns it back
 * into the configuration's own types. Nothing is written to a file here.
 */
#include "editor/program_defaults_form.h"

#include <cstdlib>
#include <string>

#include "core/help_categories.h"
#include "core/zeltik.h"
#include "editor/settings_form.h"
#include "platform/base/text_format.h"

namespace zk {

// Each setting appears three times: as a string filled from the configuration, as a form entry
// pointing to that string, and as an assignment after the form. A new setting needs all three, or
// its edits are lost.
void edit_program_defaults(Zeltik& z) {
  RunConfig& c = z.config;
  std::string editing = switch_text(c.menu_editing_allowed), clock = switch_text(c.date_time_displayed),
              blanked = switch_text(c.screen_be_blanked),
              message = switch_text(c.display_screen_save_message),
              external = switch_text(c.external_screen_save),
              returning = switch_text(c.return_to_last_menu_choice),
              delay = std::to_string(c.screen_blank_time), saver = c.screen_save_pgm.str(),
              start_name = c.program_start_name.str(), title = c.menu_title.str(),
              menu_path = c.menu_program_path.str(), exit_path = c.exit_program_path.str();
  const std::string yes_no = "Y";
  // The switches and the start name are turned to capitals; the title, the paths and the screen
  // saver's name keep the case they are typed in.
  const Conversion upper = Conversion::Upper, none = Conversion::None;
  // The mask must be as long as the blank space between the brackets, and the field starts one
  // cell after the opening bracket: "Menu Title" starts at column 1 with 21 characters before its
  // bracket, so its field is at 1 + 21 + 1 = 23.
  run_settings_form(
      z, {.bottom = 24, .title = "[ Change Program Defaults ]", .closing_row = 17},
      {
          {1, 1, "Menu Editing Allowed (Y/N)...[ ]", 1, 31, yes_no, upper, help::kMenuEditingAllowed,
           &editing},
          {1, 39, "Date Time Displayed (Y/N)....[ ]", 1, 69, yes_no, upper, help::kDateTimeDisplayed, &clock},
          {3, 1, "Screen be Blanked (Y/N)......[ ]", 3, 31, yes_no, upper, help::kScreenBeBlanked, &blanked},
          {3, 39, "Screen Blank Time (Secs).....[   ]", 3, 69, "%%%", Conversion::Numeric,
           help::kScreenBlankTime, &delay},
          {5, 1, "Return to Last Menu Choice (Y/N)..[ ]", 5, 36, yes_no, upper, help::kReturnToLastMenuChoice,
           &returning},
          {5, 39, "Display Screen Save Message..[ ]", 5, 69, yes_no, upper, help::kDisplayScreenSaveMessage,
           &message},
          {7, 1, "External Screen Save (Y/N)...[ ]", 7, 31, yes_no, upper, help::kExternalScreenSave,
           &external},
          {7, 39, "Screen Save Pgm..[                    ]", 7, 57, std::string(20, '?'), none,
           help::kScreenSavePgm, &saver},
          {9, 1, "Program Start Name...........[        ]", 9, 31, std::string(8, '?'), upper,
           help::kProgramStartName, &start_name},
          {11, 1, "Menu Title...........[                                                  ]", 11, 23,
           std::string(50, '?'), none, help::kMenuTitle, &title},
          {13, 1, "Menu Program Path....[                                                  ]", 13, 23,
           std::string(50, '?'), none, help::kMenuProgramPath, &menu_path},
          {15, 1, "Exit Program Path....[                                                  ]", 15, 23,
           std::string(50, '?'), none, help::kExitProgramPath, &exit_path},
      });
  // The strings are stored however the form was left. The delay further down is read in base 10,
  // so "060" gives 60 and not an octal value, and a field of blanks gives 0.
  c.menu_editing_allowed = switch_value(editing);
  c.date_time_displayed = switch_value(clock);
  c.screen_be_blanked = switch_value(blanked);
  c.display_screen_save_message = switch_value(message);
  c.external_screen_save = switch_value(external);
  c.return_to_last_menu_choice = switch_value(returning);
  // The field holds at most three digits, so the value fits the 16 bits.
  c.screen_blank_time = static_cast<std::int16_t>(std::strtol(delay.c_str(), nullptr, 10));
  c.screen_save_pgm = saver;
  c.program_start_name = start_name;
  // Only the title loses its trailing white space here; the other texts are handed over just as
  // the form left them.
  c.menu_title = trim_trailing_white_space(title);
  c.menu_program_path = menu_path;
  c.exit_program_path = exit_path;
}

}  // namespace zk
