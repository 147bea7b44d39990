/*
 * Decides whether a guarded action may go ahead, and asks for a password when the settings call
 * for one. One lookup gives the switch, the stored password and the title of a kind, so the
 * decision to ask and the prompt itself work from the same row. access_check decides first and
 * prompts only if needed; the decision can also be had alone, for a caller that must prepare
 * before the question appears.
 */
#include "run/access_check.h"

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "run/run_state.h"

namespace zk {
namespace {

constexpr int kDeniedTicks = 50;

struct KindSettings {
  char switch_value;
  std::string_view password;
  const char* title;
};

// The password comes back as a view, not a copy; password_prompt takes its own trimmed copy before
// the dialog opens.
KindSettings settings_of(const Zeltik& z, AccessKind kind) {
  const RunConfig& c = z.config;
  switch (kind) {
    case AccessKind::Run:
      return {c.use_run_password, c.menu_choice_password.view(), " Run Password? "};
    case AccessKind::Edit:
      return {c.use_edit_password, c.edit_modify_password.view(), " Edit Password? "};
    case AccessKind::Quit:
      return {c.use_quit_password, c.quit_password.view(), " Quit Password? "};
    case AccessKind::UtilitiesPanel:
      return {c.use_password_for_quick_keys, c.menu_choice_password.view(), " Run Password? "};
  }
  // Reached only by a value outside the enum; the N keeps access_asks from asking.
  return {'N', "", ""};
}

}  // namespace

bool access_asks(const Zeltik& z, AccessKind kind) {
  if (!is_yes(settings_of(z, kind).switch_value)) return false;
  // Running a choice also needs a ^ somewhere in its path: "DIR^ /W" asks, "DIR" does not.
  return kind != AccessKind::Run || z.book.current().path.view().find('^') != std::string_view::npos;
}

AccessResult access_check(Zeltik& z, AccessKind kind) {
  return access_asks(z, kind) ? password_prompt(z, kind) : kAccessAllowed;
}

AccessResult password_prompt(Zeltik& z, AccessKind kind) {
  const KindSettings settings = settings_of(z, kind);
  const std::string stored(trim_blanks(settings.password));
  WindowKit& kit = z.kit;

  // The panel's own prompt keeps the panel's idle hook.
  const DialogDress dress = kind == AccessKind::UtilitiesPanel ? DialogDress::Shadow : DialogDress::Popup;
  DialogScope dialog(
      z, {.top = 10, .left = 25, .bottom = 12, .right = 56, .title = settings.title, .dress = dress});
  kit.show_text_cursor();
  wait_for_mouse_buttons_released(z);
  const int shape_start = kit.cursor_shape_start(), shape_end = kit.cursor_shape_end();
  kit.set_cursor_shape(1, 7);

  z.run.typed_password = std::string(20, ' ');
  std::string typed = z.run.typed_password.str();
  const EntryForm::Result outcome = run_field_or_die(z, {.row = 0,
                                                         .col = 5,
                                                         .buffer = &typed,
                                                         .mask = std::string(20, '?'),
                                                         .conversion = Conversion::Password,
                                                         .start_mode = StartMode::Blank});
  z.run.typed_password = typed;

  kit.set_cursor_shape(shape_start, shape_end);
  kit.hide_text_cursor();
  // The text alone decides: "  secret   " equals "secret", while inner blanks and letter case
  // count.
  const AccessResult result =
      std::string(trim_blanks(z.run.typed_password.view())) == stored ? kAccessAllowed : kAccessRefused;
  // Leaving with Esc skips the bell, the message and the wait, but does not change the result.
  if (result == kAccessRefused && outcome != EntryForm::kEscaped) {
    kit.bell();
    // The message is 20 cells wide and starts at the field's column, so it covers the field
    // exactly.
    kit.print_at(0, 5, z.colour(Colour::InputWindowNormalText) | kBlink, "   ACCESS DENIED!   ");
    z.platform.wait_ticks(kDeniedTicks);
  }
  dialog.close();
  return result;
}

}  // namespace zk
