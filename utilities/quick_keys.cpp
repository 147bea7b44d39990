/*
 * Turns the F9 or F10 settings of the run configuration into a command line and runs it on the
 * command screen, asking for extra text first when the key requires it. run_quick_key calls
 * remember_directory before anything is asked or run and restore_directory at the end, also when
 * Esc at the prompt cancelled the command.
 */
#include "utilities/quick_keys.h"

#include <optional>

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "run/directory_keeper.h"
#include "utilities/utilities_state.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

constexpr int kParameterWidth = 76;

// What the run configuration holds for one quick key.
struct QuickKeySettings {
  // The three texts are views into the configuration given to settings_of, so it must outlive this
  // value and keep those texts unchanged meanwhile.
  std::string_view description;
  std::string_view command;
  std::string_view options;
  bool prompt_required;
};

// Only a capital 'Y' turns the prompt on; a key other than F9 reads the F10 settings.
QuickKeySettings settings_of(const RunConfig& c, QuickKey which) {
  if (which == QuickKey::F9) {
    return {c.f9_screen_description.view(), c.f9_dos_command.view(), c.f9_command_options.view(),
            c.f9_prompt_required == 'Y'};
  }
  return {c.f10_screen_description.view(), c.f10_dos_command.view(), c.f10_command_options.view(),
          c.f10_prompt_required == 'Y'};
}

// Asks for the further parameters, starting from the text typed last at
// either key's prompt. The trimmed answer, or nothing when left with Esc.
std::optional<std::string> ask_parameters(Zeltik& z, const QuickKeySettings& key) {
  const std::string title = "[ " + std::string(key.description) + " ]";
  DialogScope prompt(
      z, {.top = 15, .left = 0, .bottom = 22, .right = 79, .border = BorderStyle::Double, .title = title});
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  // The options are only shown here. The field below edits the extra text, which
  // quick_key_command_line puts after them.
  if (!key.options.empty()) {
    z.kit.print_at(1, 1, normal, "Default Parameters:");
    z.kit.print_at(1, 22, normal, key.options);
  } else {
    z.kit.print_at(1, 1, normal, "No Default Parameters");
  }
  std::string typed = z.utilities.quick_key_parameters.str();
  const EntryForm::Result result = run_field_or_die(z, {.row = 2,
                                                        .col = 1,
                                                        .buffer = &typed,
                                                        .mask = std::string(kParameterWidth, '?'),
                                                        .help_category = help::kQuickKeyRun});
  prompt.close();
  // Stored before the result is looked at, so after Esc too, whatever the field left in typed
  // becomes the starting text of the next prompt.
  z.utilities.quick_key_parameters = trim_blanks(typed);
  if (result != EntryForm::kAccepted) return std::nullopt;
  return z.utilities.quick_key_parameters.str();
}

}  // namespace

std::string quick_key_command_line(std::string_view command, std::string_view options,
                                   std::string_view typed) {
  // XCOPY, /S and A: give "XCOPY /S A:". Without options or typed text, DIR becomes "DIR " with
  // its blank kept.
  std::string line = std::string(command) + " ";
  if (!options.empty()) line += std::string(options) + " ";
  return line + std::string(typed);
}

void run_quick_key(Zeltik& z, QuickKey which) {
  const DialogScope scope(z, utility_scope(help::kQuickKeyRun));
  remember_directory(z);
  const QuickKeySettings key = settings_of(z.config, which);
  // An empty text rather than an empty optional, because a key without a prompt must still pass
  // the test below and run.
  std::optional<std::string> typed = std::string();
  if (key.prompt_required) typed = ask_parameters(z, key);
  if (typed) {
    run_on_command_screen(z, quick_key_command_line(key.command, key.options, *typed),
                          CommandScreenColours::LightGreyOnBlack, AfterCommand::ContinuePrompt,
                          CursorWhileRunning::Shown);
  }
  restore_directory(z);
}

}  // namespace zk
