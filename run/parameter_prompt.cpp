#include "run/parameter_prompt.h"

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/entry_form.h"
#include "platform/text_format.h"

namespace zk {
namespace {

constexpr int kParameterHelp = 18;
constexpr int kFieldWidth = 76;

}  // namespace

std::string parameter_prompt(Zeltik& z) {
  remove_navigation_hot_keys(z);
  install_clock_hook(z);
  open_window_or_die(z, 18, 1, 20, 78, 2, z.colour(Colour::InputWindowBorder),
                     z.colour(Colour::InputWindowNormalText));
  z.kit.set_title(" Enter Parameter ", TitleAlign::Centre, z.colour(Colour::InputWindowBorder));

  std::string answer = z.run.parameter_buffer.str();
  EntryForm form(z.platform, z.colour(Colour::InputWindowNormalText),
                 z.colour(Colour::InputWindowEnhancedText));
  EntryField field;
  field.buffer = &answer;
  field.mask = std::string(kFieldWidth, '?');
  field.start_mode = 1;
  field.help_category = kParameterHelp;
  if (!form.add_field(field)) fatal_error(z, kFatalKitError);
  const int outcome = form.run();
  if (outcome == EntryForm::kNoFields) fatal_error(z, kFatalKitError);
  if (outcome == EntryForm::kAccepted) {
    z.run.parameter_buffer = answer;
  } else {
    z.run.parameter_cancelled = true;
  }
  z.run.parameter_buffer = std::string(trim_white_space(z.run.parameter_buffer.view()));
  z.kit.close_window();
  return z.run.parameter_buffer.str();
}

}  // namespace zk
