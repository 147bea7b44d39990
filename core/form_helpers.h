#pragma once
// The kit's entry forms as the dialogs use them: a field that cannot be
// defined and a form without fields end the program through fatal error 1,
// so a dialog only has Accepted and Escaped to tell apart.

#include "platform/kit/entry_form.h"

namespace zk {

struct Zeltik;

// A form in the input window's colours: its fields in INPUT WINDOW NORMAL
// TEXT, the field being edited in INPUT WINDOW ENHANCED TEXT.
EntryForm input_window_form(Zeltik& z);

void add_field_or_die(Zeltik& z, EntryForm& form, EntryField field);
// Accepted or Escaped.
EntryForm::Result run_form_or_die(Zeltik& z, EntryForm& form);
// The input window's form of that one field, run: Accepted or Escaped.
EntryForm::Result run_field_or_die(Zeltik& z, EntryField field);

}  // namespace zk
