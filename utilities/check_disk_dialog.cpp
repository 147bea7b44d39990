#include "utilities/check_disk_dialog.h"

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

constexpr int kDriveWidth = 10;

// Asks for the drive, starting with the last one; the command line, or
// nothing when the form was left with Esc. An empty answer checks the
// current drive.
std::optional<std::string> ask_drive(Zeltik& z) {
  DialogScope window(z, {.top = 13,
                         .left = 27,
                         .bottom = 18,
                         .right = 51,
                         .border = BorderStyle::Double,
                         .title = "[ ChkDsk ]"});
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  z.kit.print_centred(1, normal, "Enter Drive");
  std::string drive = z.utilities.check_disk_drive.str();
  if (run_field_or_die(z, {.row = 2,
                           .col = 6,
                           .buffer = &drive,
                           .mask = std::string(kDriveWidth, '?'),
                           .help_category = help::kCheckDisk}) != EntryForm::kAccepted)
    return std::nullopt;
  z.utilities.check_disk_drive = trim_blanks(drive);
  return "CHKDSK " + z.utilities.check_disk_drive.str();
}

}  // namespace

void check_disk_dialog(Zeltik& z) {
  ask_then_run(z, utility_scope(help::kCheckDisk), [&z] { return ask_drive(z); },
               {CommandScreenColours::InputWindow, AfterCommand::ContinuePrompt});
}

}  // namespace zk
