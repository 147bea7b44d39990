/*
 * Moves settings between RunConfig's members and a fixed-offset byte record held in the same
 * object. Loading copies the bytes into the record first, then decodes the settings out of it.
 * Storing writes over that same record, so bytes that no write touches survive from the last load.
 * Passwords pass through scramble both ways and need the same key each time. The menu position
 * goes one way: store_record takes it from the book, and load_record does not hand it back.
 */
#include "model/run_config.h"

#include <algorithm>
#include <cstring>

#include "model/menu_book.h"
#include "model/scramble.h"
#include "platform/base/text_format.h"

namespace zk {
namespace {

// Offsets of the record's fields.
constexpr std::size_t kFlags = 0;           // ten Y/N bytes
constexpr std::size_t kReservedFlags = 10;  // 10 zero bytes
constexpr std::size_t kBlankTime = 20;
// Written as zero and not read back, since entry numbers start at 1.
constexpr std::size_t kColourSlotZero = 22;
// Entry n lies at 24 + 2 * (n - 1), so entry 15 is at 52 and the table ends at 54.
constexpr std::size_t kColourTable = 24;      // entries 1 to 15
constexpr std::size_t kReservedColours = 54;  // 8 zero bytes
constexpr std::size_t kRunPassword = 62;
constexpr std::size_t kEditPassword = 83;
constexpr std::size_t kQuitPassword = 104;
constexpr std::size_t kPasswordField = 21;
constexpr std::size_t kProgramStartName = 125;
// A text field takes its capacity plus one byte for the terminator: 50 + 1 bytes from 134 put the
// next field at 185.
constexpr std::size_t kMenuTitle = 134;
constexpr std::size_t kMenuProgramPath = 185;
constexpr std::size_t kExitProgramPath = 236;
constexpr std::size_t kScreenSavePgm = 287;
constexpr std::size_t kF9Description = 308;
constexpr std::size_t kF10Description = 316;
constexpr std::size_t kF9Command = 324;
constexpr std::size_t kF10Command = 345;
constexpr std::size_t kF9Options = 366;
constexpr std::size_t kF10Options = 387;
constexpr std::size_t kF9Prompt = 408;
constexpr std::size_t kF10Prompt = 409;
constexpr std::size_t kSavedPage = 410;
constexpr std::size_t kSavedChoice = 412;
constexpr std::size_t kSavedMenuFile = 414;
constexpr std::size_t kSavedMenuFileField = 13;
constexpr std::size_t kReservedTail = 427;

using Record = std::array<std::uint8_t, kRunConfigSize>;

// Low byte first, whatever the host's byte order: 0x2C, 0x01 reads as 300.
std::uint16_t get_word(const Record& r, std::size_t at) {
  return static_cast<std::uint16_t>(r[at] | r[at + 1] << 8);
}

void put_word(Record& r, std::size_t at, std::uint16_t value) {
  r[at] = static_cast<std::uint8_t>(value & 0xFF);
  r[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A text field is read up to its terminator, but never beyond the text's
// capacity, so a damaged record cannot run one field into the next.
template <std::size_t N>
void get_text(const Record& r, std::size_t at, FixedText<N>& text) {
  const char* start = reinterpret_cast<const char*>(r.data() + at);
  text.assign(std::string_view(start, strnlen(start, N)));
}

// Writes the text and its terminator; the bytes after it stay as they were.
template <std::size_t N>
void put_text(Record& r, std::size_t at, const FixedText<N>& text) {
  // The extra byte is the terminator, so a text at full capacity fills its field exactly and stops
  // short of the next.
  std::memcpy(r.data() + at, text.c_str(), text.size() + 1);
}

char* field(Record& r, std::size_t at) { return reinterpret_cast<char*>(r.data() + at); }

template <std::size_t N>
void get_password(Record& r, std::size_t at, FixedText<N>& password, std::string_view key) {
  // Unscramble a copy: the record keeps the scrambled form, as in the file.
  std::array<char, kPasswordField + 1> clear{};
  // The copy is one byte longer than the field and starts zeroed, so it stays terminated even when
  // none of the field's 21 bytes is zero.
  std::memcpy(clear.data(), r.data() + at, kPasswordField);
  scramble(clear.data(), kPasswordField, key);
  password.assign(std::string_view(clear.data(), strnlen(clear.data(), N)));
}

template <std::size_t N>
void put_password(Record& r, std::size_t at, const FixedText<N>& password, std::string_view key) {
  put_text(r, at, password);
  // Must follow put_text: scramble works in place and stops at the terminator just written, so the
  // older bytes behind it are not altered.
  scramble(field(r, at), kPasswordField, key);
}

}  // namespace

void RunConfig::load_record(std::string_view bytes, std::string_view key) {
  // Bytes beyond the record's size are dropped; the cap keeps memcpy inside the array.
  std::memcpy(record.data(), bytes.data(), std::min(bytes.size(), record.size()));
  Record& r = record;
  // The order is that of the bytes in the record and has to match the list in store_record;
  // swapping two entries in one list alone would exchange those settings on the next load.
  char* const flags[] = {&menu_editing_allowed,        &date_time_displayed,  &screen_be_blanked,
                         &display_screen_save_message, &use_run_password,     &use_edit_password,
                         &use_quit_password,           &external_screen_save, &use_password_for_quick_keys,
                         &return_to_last_menu_choice};
  for (std::size_t i = 0; i < std::size(flags); ++i) *flags[i] = static_cast<char>(r[kFlags + i]);
  // The word is taken as signed, so 0xFFFF loads as -1; no range is enforced here.
  screen_blank_time = static_cast<std::int16_t>(get_word(r, kBlankTime));
  for (int entry = 1; entry <= kColourCount; ++entry) {
    colours[static_cast<std::size_t>(entry)] =
        get_word(r, kColourTable + 2 * static_cast<std::size_t>(entry - 1));
  }
  get_password(r, kRunPassword, menu_choice_password, key);
  get_password(r, kEditPassword, edit_modify_password, key);
  get_password(r, kQuitPassword, quit_password, key);
  get_text(r, kProgramStartName, program_start_name);
  get_text(r, kMenuTitle, menu_title);
  menu_title.assign(trim_trailing_white_space(menu_title.view()));
  get_text(r, kMenuProgramPath, menu_program_path);
  get_text(r, kExitProgramPath, exit_program_path);
  get_text(r, kScreenSavePgm, screen_save_pgm);
  get_text(r, kF9Description, f9_screen_description);
  get_text(r, kF10Description, f10_screen_description);
  get_text(r, kF9Command, f9_dos_command);
  get_text(r, kF10Command, f10_dos_command);
  get_text(r, kF9Options, f9_command_options);
  get_text(r, kF10Options, f10_command_options);
  f9_prompt_required = static_cast<char>(r[kF9Prompt]);
  f10_prompt_required = static_cast<char>(r[kF10Prompt]);
}

void RunConfig::store_record(const MenuBook& book, std::string_view key) {
  Record& r = record;
  const char flags[] = {menu_editing_allowed,        date_time_displayed,  screen_be_blanked,
                        display_screen_save_message, use_run_password,     use_edit_password,
                        use_quit_password,           external_screen_save, use_password_for_quick_keys,
                        return_to_last_menu_choice};
  for (std::size_t i = 0; i < std::size(flags); ++i) r[kFlags + i] = static_cast<std::uint8_t>(flags[i]);
  // Reserved bytes are cleared on each store, whatever the loaded record held there.
  std::fill_n(r.begin() + kReservedFlags, 10, 0);
  put_word(r, kBlankTime, static_cast<std::uint16_t>(screen_blank_time));
  put_word(r, kColourSlotZero, 0);
  for (int entry = 1; entry <= kColourCount; ++entry) {
    put_word(r, kColourTable + 2 * static_cast<std::size_t>(entry - 1),
             colours[static_cast<std::size_t>(entry)]);
  }
  std::fill_n(r.begin() + kReservedColours, 8, 0);
  put_password(r, kRunPassword, menu_choice_password, key);
  put_password(r, kEditPassword, edit_modify_password, key);
  put_password(r, kQuitPassword, quit_password, key);
  put_text(r, kProgramStartName, program_start_name);
  put_text(r, kMenuTitle, menu_title);
  put_text(r, kMenuProgramPath, menu_program_path);
  put_text(r, kExitProgramPath, exit_program_path);
  put_text(r, kScreenSavePgm, screen_save_pgm);
  put_text(r, kF9Description, f9_screen_description);
  put_text(r, kF10Description, f10_screen_description);
  put_text(r, kF9Command, f9_dos_command);
  put_text(r, kF10Command, f10_dos_command);
  put_text(r, kF9Options, f9_command_options);
  put_text(r, kF10Options, f10_command_options);
  r[kF9Prompt] = static_cast<std::uint8_t>(f9_prompt_required);
  r[kF10Prompt] = static_cast<std::uint8_t>(f10_prompt_required);
  // Page and choice are stored as plain words, so choice 10 is 10 here, not 0 as in the path of a
  // return menu.
  put_word(r, kSavedPage, static_cast<std::uint16_t>(book.current_page));
  put_word(r, kSavedChoice, static_cast<std::uint16_t>(book.current_choice));
  // The whole field is zeroed first because the copy below writes no terminator; a shorter name
  // would otherwise keep the tail of a longer one.
  std::fill_n(r.begin() + kSavedMenuFile, kSavedMenuFileField, 0);
  const std::string_view name = book.menu_file_name.view().substr(0, kSavedMenuFileField);
  std::memcpy(r.data() + kSavedMenuFile, name.data(), name.size());
  std::fill(r.begin() + kReservedTail, r.end(), 0);
}

}  // namespace zk
