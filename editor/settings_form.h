#pragma once
// What the settings forms share: a double-lined window from row 5 across the
// screen in fixed light grey, labels and fields at their places, a closing
// line, a key reader that makes Esc accept the form, and the mouse pointer
// hidden while the form is open and shown again afterwards. The forms then
// only fill their buffers from the settings and store them back.

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/entry_mask.h"

namespace zk {

struct Zeltik;

struct SettingsField {
  int label_row, label_col;
  const char* label;
  int row, col;
  std::string mask;
  Conversion conversion;
  int help_category;
  std::string* buffer;  // the setting's text, taken back as the form leaves it
};

struct SettingsFormLayout {
  int bottom;  // the window is (5, 0) to (bottom, 79)
  const char* title;
  int closing_row;  // where the closing line stands
  // Draws what the form has besides labels and fields (rules, say).
  std::function<void()> decorate = nullptr;
};

// Runs the form; every buffer holds its field's text afterwards, however
// the form was left.
void run_settings_form(Zeltik& z, const SettingsFormLayout& layout, const std::vector<SettingsField>& fields);

// The settings forms show a yes/no switch as its one character and store
// the first character of the field (a form leaves every field its width).
std::string switch_text(char value);
char switch_value(const std::string& field);

}  // namespace zk
