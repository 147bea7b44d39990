/*
 * Converts between settings text and the run configuration record through one table, built by
 * settings_of, whose entries hold closures over the fields of a RunConfig. Parsing finds an entry
 * by its label and calls set; formatting walks the table in order and calls value. Compiling
 * applies the shipped text first, then the given one, stores the record and lays the raw bytes
 * over it last. Formatting compiles its own text and adds the bytes that still differ. The
 * closures refer to the RunConfig, so a table must not outlive it.
 */
#include "tools/settings_text.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "model/menu_book.h"
#include "model/scramble.h"
#include "platform/base/text_format.h"
#include "platform/base/utf8_to_cp437.h"
#include "tools/shipped_settings.h"

namespace zk {
namespace {

// In upper case because parse_settings_text folds labels before it compares them. The label is
// trimmed too, so one without an offset lacks the final blank, does not match here and ends as an
// unknown setting.
constexpr std::string_view kRecordBytesLabel = "RECORD BYTES AT ";

// A value may be given in double quotes to keep blanks at its ends.
std::string_view unquote(std::string_view value) {
  // The size test keeps a lone quote from serving as both ends. One pair comes off, so quotes
  // inside it stay, and "" gives an empty value.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The value as a text writes it, so that unquote(trim) gives it back.
std::string quote(std::string_view value) {
  // A value that has quotes at both ends needs a second pair, since unquote would take its own
  // away: "A" is written ""A"" and comes back as "A".
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (quoted || trim_white_space(value) != value) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

// Takes the text only if all of it is a number: an empty text, a plus sign, trailing characters or
// a value too large for a long give false. A minus sign passes, so callers check the range.
bool parse_number(std::string_view text, long& value, int base = 10) {
  // The prefix counts only in base 10, so 0x1F gives 31. A bare 0x is too short, stays decimal and
  // fails at the x.
  if (base == 10 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// One setting: its label as the shipped text writes it, how a value sets
// it, and the value a text writes for it (one the setter takes; what it
// cannot say is left to record bytes).
struct Setting {
  std::string_view label;
  // Returns "" once the value is stored, else the reason, to which parse_settings_text adds the
  // line number.
  std::function<std::string(std::string_view)> set;
  std::function<std::string()> value;
  // Puts a blank line before this setting in the written text; parsing ignores it.
  bool starts_group = false;
  // The line marking secrets is written only where starts_group is set as well, so one line stands
  // above the three passwords.
  bool secret = false;
};

// Takes y and n in either case and stores the capital. A stored character other than Y is written
// as N, and its real byte then shows up as a difference for record bytes.
Setting flag(std::string_view label, char& target) {
  return {label,
          [&target](std::string_view value) -> std::string {
            const std::string v = upper_case(value);
            if (v != "Y" && v != "N") return "the value must be Y or N";
            target = v[0];
            return "";
          },
          [&target] { return std::string(1, target == 'Y' ? 'Y' : 'N'); }};
}

template <std::size_t N>
Setting text(std::string_view label, FixedText<N>& target) {
  return {label,
          [&target](std::string_view value) -> std::string {
            std::string reason;
            const auto cp437 = utf8_to_cp437(value, reason);
            if (!cp437) return reason;
            // The length is measured after conversion, so a character of several UTF-8 bytes
            // counts as one.
            if (cp437->size() > N) return "the value is longer than " + std::to_string(N) + " characters";
            target.assign(*cp437);
            return "";
          },
          [&target] {
            // Control characters but the tab (line ends among them) cannot
            // stand on a line: such a text is left to record bytes.
            const std::string_view value = target.view();
            // Where char is signed, code page 437 bytes from 0x80 up are negative; c < 0 lets them
            // through as printable.
            const bool plain = std::all_of(value.begin(), value.end(),
                                           [](char c) { return c == '\t' || c < 0 || c >= ' '; });
            return plain ? quote(cp437_to_source_utf8(value)) : std::string();
          }};
}

Setting number(std::string_view label, std::int16_t& target, long low, long high) {
  return {label,
          [&target, low, high](std::string_view value) -> std::string {
            long n = 0;
            // The range is checked while n is still a long, before the cast could wrap it.
            if (!parse_number(value, n) || n < low || n > high) {
              return "the value must be a number from " + std::to_string(low) + " to " + std::to_string(high);
            }
            target = static_cast<std::int16_t>(n);
            return "";
          },
          [&target, low, high] { return std::to_string(target >= low && target <= high ? target : low); }};
}

Setting colour(std::string_view label, std::uint16_t& target) {
  return {label,
          [&target](std::string_view value) -> std::string {
            long n = 0;
            if (!parse_number(value, n) || n < 0 || n > 255) return "a colour must be a number from 0 to 255";
            target = static_cast<std::uint16_t>(n);
            // no
            return "";
          },
          [&target] { return format("0x%02X", target & 0xFF); }};
}

// Works on a copy and returns it marked, so it can wrap an entry, or another wrapper, inside the
// table.
Setting group(Setting setting) {
  setting.starts_group = true;
  return setting;
}

Setting secret(Setting setting) {
  setting.secret = true;
  return setting;
}

// Every setting of the configuration, in the order of the shipped text.
std::vector<Setting> settings_of(RunConfig& c) {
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
  // The order here is the order of the written text. Labels must differ even when case is ignored,
  // because parse_settings_text keys its map by the upper-case label and emplace would drop the
  // second entry.
  std::vector<Setting> settings = {
      group(flag("Menu Editing Allowed", c.menu_editing_allowed)),
      flag("Date Time Displayed", c.date_time_displayed),
      flag("Screen be Blanked", c.screen_be_blanked),
      flag("Display Screen Save Message", c.display_screen_save_message),
      flag("Use a Password to run a Menu Choice", c.use_run_password),
      flag("Use a Password to Edit or Modify Menus", c.use_edit_password),
      flag("Use a Password to Quit ZELTIK", c.use_quit_password),
      flag("External Screen Save", c.external_screen_save),
      flag("Use above Password to run Function Quick Keys", c.use_password_for_quick_keys),
      flag("Return to Last Menu Choice", c.return_to_last_menu_choice),
      number("Screen Blank Time (Secs)", c.screen_blank_time, 0, 999),
  };
  // Colours count from 1 while the labels count from 0: MENU BORDER, label 0, sets colours[1]. No
  // label reaches colours[0].
  for (int entry = 1; entry <= kColourCount; ++entry) {
    Setting setting = colour(kColourLabels[entry - 1], c.colours[static_cast<std::size_t>(entry)]);
    settings.push_back(entry == 1 ? group(std::move(setting)) : std::move(setting));
  }
  const Setting rest[] = {
      group(secret(text("Menu Choice Password", c.menu_choice_password))),
      secret(text("Edit/Modify Password", c.edit_modify_password)),
      secret(text("Quit Password", c.quit_password)),
      group(text("Program Start Name", c.program_start_name)),
      text("Menu Title", c.menu_title),
      text("Menu Program Path", c.menu_program_path),
      text("Exit Program Path", c.exit_program_path),
      text("Screen Save Pgm", c.screen_save_pgm),
      group(text("F9 Screen Description", c.f9_screen_description)),
      text("F9 Functions DOS Command", c.f9_dos_command),
      text("F9 Command Options", c.f9_command_options),
      flag("F9 Is a Prompt Required", c.f9_prompt_required),
      group(text("F10 Screen Description", c.f10_screen_description)),
      text("F10 Functions DOS Command", c.f10_dos_command),
      text("F10 Command Options", c.f10_command_options),
      flag("F10 Is a Prompt Required", c.f10_prompt_required),
  };
  settings.insert(settings.end(), std::begin(rest), std::end(rest));
  return settings;
}

// "Record Bytes At OFFSET": the offset, the value its bytes.
std::string parse_record_bytes(std::string_view label, std::string_view value, RecordBytes& out) {
  long offset = 0;
  // The label arrives in upper case, so a hexadecimal offset reads 0X1F here, which parse_number
  // also takes.
  if (!parse_number(trim_white_space(label.substr(kRecordBytesLabel.size())), offset) || offset < 0 ||
      static_cast<std::size_t>(offset) >= kRunConfigSize) {
    return "the offset must be a number from 0 to " + std::to_string(kRunConfigSize - 1);
  }
  out.offset = static_cast<std::size_t>(offset);
  std::istringstream words{std::string(value)};
  for (std::string word; words >> word;) {
    long byte = 0;
    // Base 16 is given outright, so a word such as 0x1F is refused for its length.
    if (word.size() != 2 || !parse_number(word, byte, 16))
      return "record bytes are two hexadecimal digits each";
    out.bytes += static_cast<char>(byte);
  }
  // Checking the end as well as the start lets compile_settings_text overwrite the bytes without
  // lengthening the record. At the last offset exactly one byte fits.
  if (out.bytes.empty() || out.offset + out.bytes.size() > kRunConfigSize) {
    return "the record bytes must lie within the " + std::to_string(kRunConfigSize) + " bytes of the record";
  }
  return "";
}

std::string record_bytes_line(std::size_t offset, std::string_view bytes) {
  std::string line = "Record Bytes At " + std::to_string(offset) + " =";
  // The bytes are taken as unsigned so that one from 0x80 up prints as two digits and is not
  // sign-extended.
  for (const unsigned char byte : bytes) line += format(" %02X", byte);
  return line + "\n";
}

}  // namespace

std::string parse_settings_text(std::string_view input, RunConfig& c,
                                std::vector<RecordBytes>* record_bytes) {
  std::map<std::string, Setting> settings;
  // Reading the label beside std::move is sound: the move is only a cast until emplace builds the
  // map's entry.
  for (Setting& setting : settings_of(c)) settings.emplace(upper_case(setting.label), std::move(setting));

  std::map<std::string, int> given;  // each label given, and its line
  std::istringstream lines{std::string(input)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string_view content = trim_white_space(line);
    if (content.empty() || content.front() == '#') continue;
    // The first equals sign divides the line, so a value may contain others: "Menu Title = A=B"
    // gives A=B.
    const std::size_t equals = content.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) return where + "expected \"Label = value\"";
    const std::string label = upper_case(trim_white_space(content.substr(0, equals)));
    const std::string_view value = trim_white_space(content.substr(equals + 1));
    // Handled before the lookup and the duplicate check, so a text may hold many such lines, even
    // for the same offset.
    if (label.starts_with(kRecordBytesLabel)) {
      RecordBytes bytes;
      if (const std::string problem = parse_record_bytes(label, value, bytes); !problem.empty()) {
        return where + problem;
      }
      if (record_bytes) record_bytes->push_back(std::move(bytes));
      continue;
    }
    const auto setting = settings.find(label);
    if (setting == settings.end()) return where + "unknown setting \"" + label + "\"";
    // Tested before set, so a repeated label never replaces the first value. On a repeat, first
    // points to the earlier entry, which holds its line number.
    if (const auto [first, fresh] = given.emplace(label, number); !fresh) {
      return where + "the setting \"" + label + "\" is given twice (first on line " +
             std::to_string(first->second) + ")";
    }
    const std::string problem = setting->second.set(unquote(value));
    // Settings from earlier lines are already in the configuration when this returns a problem, so
    // a caller should discard it then.
    if (!problem.empty()) return where + problem;
  }
  return "";
}

std::string compile_settings_text(std::string_view text, std::string& record) {
  RunConfig config;
  // Goes first, into a fresh configuration, so that labels the given text leaves out keep their
  // shipped values.
  if (const std::string problem = parse_settings_text(shipped_settings_text(), config); !problem.empty()) {
    return "the shipped settings built into zkcfg, " + problem;
  }
  std::vector<RecordBytes> record_bytes;
  if (std::string problem = parse_settings_text(text, config, &record_bytes); !problem.empty())
    return problem;
  const MenuBook start;  // the position of a first start: ZELTIK.DAT, page 1, choice 1
  config.store_record(start, scramble_key());
  record.assign(config.record.begin(), config.record.end());
  // Must follow store_record and the copy, which would otherwise overwrite these bytes. Each
  // replacement has the length of what it replaces, so later offsets still hold; where lines
  // overlap, the later one wins.
  for (const RecordBytes& bytes : record_bytes) record.replace(bytes.offset, bytes.bytes.size(), bytes.bytes);
  return "";
}

std::string format_settings_text(std::string_view record) {
  RunConfig config;
  config.load_record(record, scramble_key());
  std::string text =
      "# ZELTIK run configuration settings, written by zkcfg --text; zkcfg turns\n"
      "# them back into the same ZK-RUN.CFG. Colours are background * 16 + foreground.\n";
  for (const Setting& setting : settings_of(config)) {
    if (setting.starts_group) text += "\n";
    if (setting.starts_group && setting.secret) {
      text += "# Secret: the passwords stand here as typed; ZK-RUN.CFG holds them scrambled.\n";
    }
    const std::string value = setting.value();
    // An empty value is still written, as "Label =", because leaving the line out would bring back
    // the shipped value on compiling.
    text += std::string(setting.label) + (value.empty() ? " =" : " = " + value) + "\n";
  }
  // What the settings do not say, as the bytes that differ from the record
  // they make.
  std::string made;
  // Compiling the text so far shows what it reproduces; comparing that with the record finds
  // whatever the settings lost.
  if (!compile_settings_text(text, made).empty()) return text;
  std::string extra;
  for (std::size_t at = 0; at < record.size() && at < made.size();) {
    if (record[at] == made[at]) {
      ++at;
      continue;
    }
    // Starts on a byte known to differ, so a run is never empty and the loop moves on. If bytes 5,
    // 6 and 9 differ, one line gives two bytes at 5 and another gives one at 9.
    std::size_t end = at;
    while (end < record.size() && end < made.size() && record[end] != made[end]) ++end;
    extra += record_bytes_line(at, record.substr(at, end - at));
    at = end;
  }
  if (!extra.empty()) {
    text +=
        "\n# The record's other bytes as they stand: left after shortened texts, or the\n"
        "# menu position of the last save.\n" +
        extra;
  }
  return text;
}

std::string settings_text_of_file(std::string_view file, std::string& text) {
  // Checked first because format_settings_text compares only up to the shorter length and would
  // pass over a wrong size. On refusal text is left as it was.
  if (file.size() != kRunConfigSize) {
    return "not a run configuration: it holds " + std::to_string(file.size()) + " bytes, not " +
           std::to_string(kRunConfigSize);
  }
  text = format_settings_text(file);
  return "";
}

std::string_view shipped_settings_text() {
  // sizeof needs the array itself; a pointer in its place would give the size of the pointer. The
  // view refers to the built-in bytes without copying them.
  return std::string_view(kShippedSettingsBytes, sizeof kShippedSettingsBytes - 1);  // less the NUL
}

}  // namespace zk
