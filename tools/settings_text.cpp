/*
 * Turns a settings text into changes to the fields of a RunConfig. Each call of
 * parse_settings_text builds a table from label to setter, a closure that checks one value and
 * writes it straight into its field. The lines are then taken in order: the label is looked up and
 * its setter answers with an empty string or a problem, which is returned with the line number and
 * ends the reading. The setters hold references into the caller's config, so they must not outlive
 * the call.
 */
#include "tools/settings_text.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "platform/base/text_format.h"
#include "tools/shipped_settings.h"

namespace zk {
namespace {

// A value may be given in double quotes to keep blanks at its ends.
std::string_view unquote(std::string_view value) {
  // Expects a trimmed value, with the quotes at its very ends. Only one pair is taken off, and the
  // size test keeps a lone quote from counting as both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Takes decimal, or hexadecimal after 0x: "0x1F" gives 31. The whole text must be used up, so
// "12a" fails, as does a bare "0x", which is too short for the prefix test and stops at the x.
bool parse_number(std::string_view text, long& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

using Setter = std::function<std::string(std::string_view)>;

// Either case is accepted, but the field receives the capital letter.
Setter flag(char& target) {
  return [&target](std::string_view value) -> std::string {
    const std::string v = upper_case(value);
    if (v != "Y" && v != "N") return "the value must be Y or N";
    target = v[0];
    return "";
  };
}

// N is the capacity of the target field. The length is tested before the assignment, so a longer
// text is refused with its limit named.
template <std::size_t N>
Setter text(FixedText<N>& target) {
  return [&target](std::string_view value) -> std::string {
    if (value.size() > N) return "the value is longer than " + std::to_string(N) + " characters";
    target.assign(value);
    return "";
  };
}

// The range is tested on the long, before the narrowing cast, so both limits must themselves fit
// 16 bits. With 0 to 999, 999 is stored and 1000 is refused.
Setter number(std::int16_t& target, long low, long high) {
  return [&target, low, high](std::string_view value) -> std::string {
    long n = 0;
    if (!parse_number(value, n) || n < low || n > high) {
      return "the value must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    }
    target = static_cast<std::int16_t>(n);
    return "";
  };
}

Setter colour(std::uint16_t& target) {
  return [&target](std::string_view value) -> std::string {
    long n = 0;
    if (!parse_number(value, n) || n < 0 || n > 255) return "a colour must be a number from 0 to 255";
    target = static_cast<std::uint16_t>(n);
    return "";
  };
}

}  // namespace

std::string parse_settings_text(std::string_view input, RunConfig& c) {
  // The labels here and in the table below must be in upper case, because the lookup uses the
  // upper-cased label of the line.
  static const char* const kColourLabels[kColourCount] = {"MENU BORDER",
                                                          "MENU MAIN NAME",
                                                          "MENU PAGE NAME",
                                                          "UNSELECTED MENU CHOICE TEXT",
                                                          "SELECTED MENU CHOICE TEXT",
                                                          "SELECTED CHOICE DESCRIPTION",
                                                          "DATE AND TIME",
                                                          "POINTER",
                                                          "PAGE SELECTION",
                                                          "CHOICE PROMPT",
                                                          "HELP WINDOW BORDER",
                                                          "HELP WINDOW NORMAL TEXT",
                                                          "INPUT WINDOW BORDER",
                                                          "INPUT WINDOW NORMAL TEXT",
                                                          "INPUT WINDOW ENHANCED TEXT"};

  std::map<std::string, Setter> setters = {
      {"MENU EDITING ALLOWED", flag(c.menu_editing_allowed)},
      {"DATE TIME DISPLAYED", flag(c.date_time_displayed)},
      {"SCREEN BE BLANKED", flag(c.screen_be_blanked)},
      {"DISPLAY SCREEN SAVE MESSAGE", flag(c.display_screen_save_message)},
      {"USE A PASSWORD TO RUN A MENU CHOICE", flag(c.use_run_password)},
      {"USE A PASSWORD TO EDIT OR MODIFY MENUS", flag(c.use_edit_password)},
      {"USE A PASSWORD TO QUIT ZELTIK", flag(c.use_quit_password)},
      {"EXTERNAL SCREEN SAVE", flag(c.external_screen_save)},
      {"USE ABOVE PASSWORD TO RUN FUNCTION QUICK KEYS", flag(c.use_password_for_quick_keys)},
      {"RETURN TO LAST MENU CHOICE", flag(c.return_to_last_menu_choice)},
      {"SCREEN BLANK TIME (SECS)", number(c.screen_blank_time, 0, 999)},
      {"MENU CHOICE PASSWORD", text(c.menu_choice_password)},
      {"EDIT/MODIFY PASSWORD", text(c.edit_modify_password)},
      {"QUIT PASSWORD", text(c.quit_password)},
      {"PROGRAM START NAME", text(c.program_start_name)},
      {"MENU TITLE", text(c.menu_title)},
      {"MENU PROGRAM PATH", text(c.menu_program_path)},
      {"EXIT PROGRAM PATH", text(c.exit_program_path)},
      {"SCREEN SAVE PGM", text(c.screen_save_pgm)},
      {"F9 SCREEN DESCRIPTION", text(c.f9_screen_description)},
      {"F10 SCREEN DESCRIPTION", text(c.f10_screen_description)},
      {"F9 FUNCTIONS DOS COMMAND", text(c.f9_dos_command)},
      {"F10 FUNCTIONS DOS COMMAND", text(c.f10_dos_command)},
      {"F9 COMMAND OPTIONS", text(c.f9_command_options)},
      {"F10 COMMAND OPTIONS", text(c.f10_command_options)},
      {"F9 IS A PROMPT REQUIRED", flag(c.f9_prompt_required)},
      {"F10 IS A PROMPT REQUIRED", flag(c.f10_prompt_required)},
  };
  // Label index and colour slot differ by one: "MENU BORDER", at index 0, sets colours[1], and
  // slot 0 has no label.
  for (int entry = 1; entry <= kColourCount; ++entry) {
    setters.emplace(kColourLabels[entry - 1], colour(c.colours[static_cast<std::size_t>(entry)]));
  }

  std::map<std::string, int> given;  // each label given, and its line
  std::istringstream lines{std::string(input)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string_view content = trim_white_space(line);
    if (content.empty() || content.front() == '#') continue;
    // The first equals sign splits the line, so a value may contain more of them.
    const std::size_t equals = content.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) return where + "expected \"Label = value\"";
    const std::string label = upper_case(trim_white_space(content.substr(0, equals)));
    const auto setter = setters.find(label);
    if (setter == setters.end()) return where + "unknown setting \"" + label + "\"";
    // The map lasts for one call, so a second text may set again what an earlier one set, as zkcfg
    // does over the shipped settings.
    if (const auto [first, fresh] = given.emplace(label, number); !fresh) {
      return where + "the setting \"" + label + "\" is given twice (first on line " +
             std::to_string(first->second) + ")";
    }
    // Trimming comes before unquoting, so blanks outside the quotes go and those inside stay.
    // Values are stored line by line: after a problem, the config keeps what earlier lines set.
    const std::string problem = setter->second(unquote(trim_white_space(content.substr(equals + 1))));
    if (!problem.empty()) return where + problem;
  }
  return "";
}

std::string_view shipped_settings_text() {
  return std::string_view(kShippedSettingsBytes, sizeof kShippedSettingsBytes - 1);  // less the NUL
}

}  // namespace zk
