#include "run/access_check.h"

#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/popups.h"
#include "core/zeltik.h"
#include "platform/entry_form.h"
#include "platform/text_format.h"

namespace zk {
namespace {

constexpr int kDeniedTicks = 50;

struct KindSettings {
  char switch_value;
  std::string_view password;
  const char* title;
};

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
  return {'N', "", ""};
}

}  // namespace

int access_check(Zeltik& z, AccessKind kind) {
  bool asked = is_yes(settings_of(z, kind).switch_value);
  if (kind == AccessKind::Run && z.book.current().path.view().find('^') == std::string_view::npos)
    asked = false;
  return asked ? password_prompt(z, kind) : 0;
}

int password_prompt(Zeltik& z, AccessKind kind) {
  const KindSettings settings = settings_of(z, kind);
  const std::string stored(trim_blanks(settings.password));
  WindowKit& kit = z.kit;

  open_window_or_die(z, 10, 25, 12, 56, 0, z.colour(Colour::InputWindowBorder),
                     z.colour(Colour::InputWindowNormalText));
  if (kind == AccessKind::UtilitiesPanel) {
    add_window_shadow(z);
  } else {
    prepare_popup(z);
  }
  kit.set_title(settings.title, TitleAlign::Centre, z.colour(Colour::InputWindowBorder));
  kit.show_text_cursor();
  wait_for_mouse_buttons_released(z);
  const int shape_start = kit.cursor_shape_start(), shape_end = kit.cursor_shape_end();
  kit.set_cursor_shape(1, 7);

  z.run.typed_password = std::string(20, ' ');
  std::string typed = z.run.typed_password.str();
  EntryForm form(z.platform, z.colour(Colour::InputWindowNormalText),
                 z.colour(Colour::InputWindowEnhancedText));
  EntryField field;
  field.row = 0;
  field.col = 5;
  field.buffer = &typed;
  field.mask = std::string(20, '?');
  field.conversion = Conversion::Password;
  field.start_mode = 0;
  if (!form.add_field(field)) fatal_error(z, kFatalKitError);
  const int outcome = form.run();
  if (outcome == EntryForm::kNoFields) fatal_error(z, kFatalKitError);
  z.run.typed_password = typed;

  kit.set_cursor_shape(shape_start, shape_end);
  kit.hide_text_cursor();
  const int refused = std::string(trim_blanks(z.run.typed_password.view())) == stored ? 0 : 1;
  if (refused && outcome != EntryForm::kEscaped) {
    kit.bell();
    kit.print_at(0, 5, z.colour(Colour::InputWindowNormalText) | 0x80, "   ACCESS DENIED!   ");
    z.platform.wait_ticks(kDeniedTicks);
  }
  kit.close_window();
  return refused;
}

}  // namespace zk
