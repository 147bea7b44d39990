/*
 * Asks for one parameter in a small window and returns the shared buffer, which also fills the
 * field next time, so a later # starts from the last answer.
 */
#include "run/parameter_prompt.h"

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "run/run_state.h"

namespace zk {
namespace {

// Fits the inside of the window, columns 2 to 77, and the buffer's 76 characters.
constexpr int kFieldWidth = 76;

}  // namespace

std::string parameter_prompt(Zeltik& z) {
  DialogScope dialog(z, {.top = 18,
                         .left = 1,
                         .bottom = 20,
                         .right = 78,
                         .border = BorderStyle::DoubleVertical,
                         .title = " Enter Parameter ",
                         .remove_hot_keys = true,
                         .hook = DialogHook::Clock});

  // The field edits a copy, so an Esc has nothing to undo.
  std::string answer = z.run.parameter_buffer.str();
  if (run_field_or_die(z, {.buffer = &answer,
                           .mask = std::string(kFieldWidth, '?'),
                           .start_mode = StartMode::Text,
                           .help_category = help::kParameterPrompt}) == EntryForm::kAccepted) {
    z.run.parameter_buffer = answer;
  } else {
    // The expansion carries on regardless; expand_command reads this flag before it runs a shell
    // batch.
    z.run.parameter_cancelled = true;
  }
  z.run.parameter_buffer = std::string(trim_white_space(z.run.parameter_buffer.view()));
  dialog.close();
  return z.run.parameter_buffer.str();
}

}  // namespace zk
