/*
 * Gathers a source drive, a destination drive and free parameters in one window and joins them
 * into a DISKCOPY line, which ask_then_run obtains through a callback. Leaving any of the steps
 * with Esc ends the dialog without a line. The answers are kept in z.utilities in two stages,
 * first the drives and later the parameters.
 */
#include "utilities/disk_copy_dialog.h"

#include <optional>
#include <string>

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "utilities/drive_choice.h"
#include "utilities/utilities_state.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

constexpr int kParametersWidth = 10;

// Asks for both drives, which are then remembered, and for the parameters;
// the command line, or nothing when any answer was left with Esc.
std::optional<std::string> ask_disk_copy(Zeltik& z) {
  DialogScope window(z, {.top = 10,
                         .left = 27,
                         .bottom = 19,
                         .right = 51,
                         .border = BorderStyle::Double,
                         .title = "[ DiskCopy ]"});
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  z.kit.print_at(1, 2, normal, "Source");
  z.kit.print_at(1, 10, normal, "Destination");
  // With a single floppy drive both calls return 0 at once, so the two answers are A: and only the
  // parameters are asked for.
  const std::optional<int> source = choose_floppy_drive(z, 14, 30, z.utilities.disk_copy_source);
  if (!source) return std::nullopt;
  z.kit.print_at(3, 3, normal, drive_text(*source));
  const std::optional<int> destination = choose_floppy_drive(z, 14, 41, z.utilities.disk_copy_destination);
  if (!destination) return std::nullopt;
  z.kit.print_at(3, 14, normal, drive_text(*destination));
  // Stored together once both are known, so Esc in the second list keeps the earlier pair. Esc in
  // the parameters field below no longer undoes them.
  z.utilities.disk_copy_source = *source;
  z.utilities.disk_copy_destination = *destination;

  z.kit.print_centred(5, normal, "Parameters");
  std::string parameters = z.utilities.disk_copy_parameters.str();
  if (run_field_or_die(z, {.row = 6,
                           .col = 6,
                           .buffer = &parameters,
                           .mask = std::string(kParametersWidth, '?'),
                           .help_category = help::kDiskCopy}) != EntryForm::kAccepted)
    return std::nullopt;
  z.utilities.disk_copy_parameters = trim_blanks(parameters);
  // Source 0, destination 1 and /V typed give "DISKCOPY A: B: /V"; empty parameters leave a blank
  // at the end.
  return "DISKCOPY " + drive_text(*source) + " " + drive_text(*destination) + " " +
         z.utilities.disk_copy_parameters.str();
}

}  // namespace

void disk_copy_dialog(Zeltik& z) {
  ask_then_run(
      z, utility_scope(help::kDiskCopy, PointerRange{.top = 11, .left = 28, .bottom = 18, .right = 46}),
      [&z] { return ask_disk_copy(z); }, {CommandScreenColours::InputWindow, AfterCommand::ContinuePrompt});
}

}  // namespace zk
