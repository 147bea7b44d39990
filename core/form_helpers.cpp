/*
 * Takes a field through form, definition and run, each helper building on the ones above. As
 * fatal_error does not return, code after a check can rely on the field or the outcome.
 */
#include "core/form_helpers.h"

#include <utility>

#include "core/fatal_error.h"
#include "core/zeltik.h"

namespace zk {

EntryForm input_window_form(Zeltik& z) {
  return {z.platform, z.colour(Colour::InputWindowNormalText), z.colour(Colour::InputWindowEnhancedText)};
}

void add_field_or_die(Zeltik& z, EntryForm& form, EntryField field) {
  if (!form.add_field(std::move(field))) fatal_error(z, kFatalKitError);
}

EntryForm::Result run_form_or_die(Zeltik& z, EntryForm& form) {
  const EntryForm::Result outcome = form.run();
  if (outcome == EntryForm::kNoFields) fatal_error(z, kFatalKitError);
  return outcome;
}

EntryForm::Result run_field_or_die(Zeltik& z, EntryField field) {
  EntryForm form = input_window_form(z);
  // The field is moved on, so it must not be read here afterwards.
  add_field_or_die(z, form, std::move(field));
  return run_form_or_die(z, form);
}

}  // namespace zk
