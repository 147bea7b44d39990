/*
 * Asks in a small shadowed window whether to save and returns the answer; the window lasts as long
 * as the function's scope.
 */
#include "editor/save_question.h"

#include "core/dialog_scope.h"
#include "core/zeltik.h"
#include "platform/kit/echo_input.h"

namespace zk {

char ask_save_question(Zeltik& z) {
  DialogScope dialog(z, {.top = 9, .left = 24, .bottom = 13, .right = 57, .dress = DialogDress::Shadow});
  WindowKit& kit = z.kit;
  kit.set_cursor(1, 3);
  kit.set_text_attr(z.colour(Colour::InputWindowNormalText));
  kit.print("Save this data? (Y/N) [ ]");
  // The default answer stands between the brackets with the cursor on it.
  kit.set_text_attr(z.colour(Colour::InputWindowEnhancedText));
  kit.print("\b\bY\b");
  // Keys pressed before the question appeared must not answer it, so they are dropped before the
  // read.
  z.keyboard.discard_typeahead();
  const char answer = read_one_of(z.platform, "YyNn", 'Y');
  kit.set_text_attr(z.colour(Colour::InputWindowNormalText));
  return answer;
}

}  // namespace zk
