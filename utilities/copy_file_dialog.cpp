/*
 * Builds a COPY command line from two names typed into one form. The asking step goes to
 * ask_then_run as a callback, along with the colours and what follows the command. Both fields
 * start with the names held in z.utilities, and these are replaced only once the whole form is
 * accepted, so Esc leaves the earlier pair as it was.
 */
#include "utilities/copy_file_dialog.h"

#include <optional>
#include <string>

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "utilities/utilities_state.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

constexpr int kNameWidth = 76;

// Asks for both names, starting with the last ones; the command line, or
// nothing when the form was left with Esc. An empty destination copies into
// the current directory.
std::optional<std::string> ask_names(Zeltik& z) {
  DialogScope window(z, {.top = 15,
                         .left = 0,
                         .bottom = 22,
                         .right = 79,
                         .border = BorderStyle::Double,
                         .title = "[ Copy File ]"});
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  z.kit.print_at(1, 1, normal, "Source File Name:");
  z.kit.print_at(3, 1, normal, "Destination File Name:");
  // The form is given pointers to these two strings, so they have to stay alive until it has run.
  std::string source = z.utilities.copy_source.str();
  std::string destination = z.utilities.copy_destination.str();
  EntryForm form = input_window_form(z);
  const std::string any_text(kNameWidth, '?');
  add_field_or_die(
      z, form, {.row = 2, .col = 1, .buffer = &source, .mask = any_text, .help_category = help::kCopyFile});
  add_field_or_die(
      z, form,
      {.row = 4, .col = 1, .buffer = &destination, .mask = any_text, .help_category = help::kCopyFile});
  if (run_form_or_die(z, form) != EntryForm::kAccepted) return std::nullopt;
  z.utilities.copy_source = trim_blanks(source);
  z.utilities.copy_destination = trim_blanks(destination);
  // Built from the stored, trimmed names: a.txt and B: give "COPY a.txt B:", while an empty
  // destination leaves a blank at the end.
  return "COPY " + z.utilities.copy_source.str() + " " + z.utilities.copy_destination.str();
}

}  // namespace

void copy_file_dialog(Zeltik& z) {
  ask_then_run(z, utility_scope(help::kCopyFile), [&z] { return ask_names(z); },
               {CommandScreenColours::LightGreyOnBlack, AfterCommand::CloseAtOnce});
}

}  // namespace zk
