/*
 * Checks the 527-byte settings record byte by byte, and the password scrambling it depends on.
 * store_record writes the settings to fixed offsets, together with the page, choice and file name
 * of a MenuBook, and load_record fills the settings from such bytes. The tests either store known
 * values and read raw offsets through bytes_at, or build a byte string by hand and look at the
 * loaded settings. Storing and loading need the same key, because it scrambles the passwords.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/menu_book.h"
#include "model/run_config.h"
#include "model/scramble.h"

namespace zk {
namespace {

// Must stay ten characters long: the Scramble tests index it modulo 10, and some of their
// passwords repeat its characters on purpose.
constexpr std::string_view kKey = "q7#Lm2&vX9";

// The explicit length keeps zero bytes, so terminators and padding can be compared. Nothing checks
// the range: offset + length must stay within the record.
std::string bytes_at(const RunConfig& c, std::size_t offset, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(c.record.data() + offset), length);
}

// Neighbouring fields get different values, so a swapped or shifted field shows up in the bytes.
// The passwords stay unset.
RunConfig every_field_set() {
  RunConfig c;
  c.menu_editing_allowed = 'Y';
  c.date_time_displayed = 'N';
  c.screen_be_blanked = 'Y';
  c.display_screen_save_message = 'N';
  c.use_run_password = 'Y';
  c.use_edit_password = 'N';
  c.use_quit_password = 'Y';
  c.external_screen_save = 'N';
  c.use_password_for_quick_keys = 'Y';
  c.return_to_last_menu_choice = 'N';
  // The two bytes differ to make their order visible: 0x23 is expected at offset 20 and 0x01 at
  // 21.
  c.screen_blank_time = 0x0123;
  // Colours count from 1, and the unused slot 0 is expected as zeros at offset 22. Colour i lies
  // at 22 + 2 * i, so colour 15 (0x4F) is at 52.
  for (int i = 1; i <= kColourCount; ++i)
    c.colours[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x40 + i);
  c.program_start_name = "STARTNAM";
  c.menu_title = "Title";
  c.menu_program_path = "MENU";
  c.exit_program_path = "CD \\";
  c.screen_save_pgm = "SAVER";
  c.f9_screen_description = "F9desc";
  c.f10_screen_description = "F10desc";
  c.f9_dos_command = "F9cmd";
  c.f10_dos_command = "F10cmd";
  c.f9_command_options = "F9opt";
  c.f10_command_options = "F10opt";
  c.f9_prompt_required = 'Y';
  c.f10_prompt_required = 'N';
  return c;
}

TEST(RunConfig, RecordLayoutByOffset) {
  RunConfig c = every_field_set();
  c.record.fill(0xEE);  // every reserved byte must be written as zero
  MenuBook book;
  book.current_page = 7;
  book.current_choice = 10;
  book.menu_file_name = "SUB.DAT";
  c.store_record(book, kKey);

  struct Field {
    std::size_t offset;
    std::string bytes;
  };
  const Field fields[] = {
      {0, "YNYNYNYNYN"},
      {10, std::string(10, '\0')},
      {20, std::string("\x23\x01", 2)},
      {22, std::string(2, '\0')},
      {24, std::string("\x41\0\x42\0", 4)},
      {52, std::string("\x4F\0", 2)},
      {54, std::string(8, '\0')},
      {125, std::string("STARTNAM\0", 9)},
      {134, std::string("Title\0", 6)},
      {185, std::string("MENU\0", 5)},
      {236, std::string("CD \\\0", 5)},
      {287, std::string("SAVER\0", 6)},
      {308, std::string("F9desc\0", 7)},
      {316, std::string("F10desc\0", 8)},
      {324, std::string("F9cmd\0", 6)},
      {345, std::string("F10cmd\0", 7)},
      {366, std::string("F9opt\0", 6)},
      {387, std::string("F10opt\0", 7)},
      {408, "YN"},
      {410, std::string("\x07\0\x0A\0", 4)},
      {414, std::string("SUB.DAT\0\0\0\0\0\0", 13)},
      {427, std::string(100, '\0')},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.offset);
    EXPECT_EQ(bytes_at(c, f.offset, f.bytes.size()), f.bytes);
  }
  EXPECT_EQ(c.record.size(), 527u);
}

TEST(RunConfig, LoadGivesBackEverySetting) {
  RunConfig saved = every_field_set();
  saved.menu_choice_password = "run";
  saved.edit_modify_password = "edit";
  saved.quit_password = "quit";
  saved.store_record(MenuBook{}, kKey);
  RunConfig loaded;
  loaded.load_record(bytes_at(saved, 0, 527), kKey);
  RunConfig resaved = loaded;
  // The copy took over the record bytes as well; unless they are cleared, a setting that
  // store_record skipped would still compare equal.
  resaved.record = {};
  resaved.store_record(MenuBook{}, kKey);
  EXPECT_EQ(resaved.record, saved.record);
  EXPECT_EQ(loaded.menu_choice_password, "run");
  EXPECT_EQ(loaded.edit_modify_password, "edit");
  EXPECT_EQ(loaded.quit_password, "quit");
  EXPECT_EQ(loaded.colour(Colour::InputWindowEnhancedText), 0x4F);
  EXPECT_EQ(loaded.screen_blank_time, 0x0123);
}

TEST(RunConfig, PasswordsAreStoredScrambled) {
  RunConfig c;
  c.menu_choice_password = "secret";
  c.store_record(MenuBook{}, kKey);
  EXPECT_EQ(bytes_at(c, 62, 6).find("secret"), std::string::npos);
  EXPECT_EQ(c.record[62 + 6], 0);  // the length and terminator stay
}

TEST(RunConfig, MenuFileNameAtTheLastSaveIsCutToThirteen) {
  RunConfig c;
  MenuBook book;
  book.menu_file_name = "C:\\MENUS\\OFFICE.DAT";
  c.store_record(book, kKey);
  // Nine characters of path and four of the name fill the field, leaving no room for a terminator.
  // Byte 427 then shows that nothing spilled past it.
  EXPECT_EQ(bytes_at(c, 414, 13), "C:\\MENUS\\OFFI");
  EXPECT_EQ(c.record[427], 0);
}

TEST(RunConfig, ZeroFlagsCountAsNoAndTitleLosesTrailingBlanks) {
  std::string bytes(527, '\0');
  std::memcpy(bytes.data() + 134, "My Menu  \t ", 11);
  RunConfig c;
  c.load_record(bytes, kKey);
  EXPECT_FALSE(is_yes(c.menu_editing_allowed));
  EXPECT_FALSE(is_yes(c.return_to_last_menu_choice));
  EXPECT_EQ(c.menu_title, "My Menu");
}

TEST(RunConfig, ShortFileKeepsTheRestOfTheRecord) {
  RunConfig c;
  std::string full(527, '\0');
  std::memcpy(full.data() + 185, "MENU", 4);
  c.load_record(full, kKey);
  // Only the ten flags are replaced; the path at offset 185 must survive from the first load.
  c.load_record(std::string(10, 'Y'), kKey);
  EXPECT_TRUE(is_yes(c.menu_editing_allowed));
  EXPECT_EQ(c.menu_program_path, "MENU");
}

TEST(RunConfig, UnterminatedTextStopsAtItsCapacity) {
  // With no zero anywhere, only the field widths can end a text: the title's 51 bytes from offset
  // 134 give 50 characters.
  std::string bytes(527, 'Z');
  RunConfig c;
  c.load_record(bytes, kKey);
  EXPECT_EQ(c.program_start_name.size(), 8u);
  EXPECT_EQ(c.menu_title.size(), 50u);
  EXPECT_EQ(c.f9_screen_description.size(), 7u);
}

TEST(Scramble, Properties) {
  const std::string passwords[] = {
      "a",
      "password",
      std::string(20, 'x'),
      "q7#Lm2&vX9q7#Lm2&vX9",  // every byte equals its key character
      "q7#Lmzzzzzzzz2&vX9q7",
      "~!@#$%^&*()_+{}|:<>?",
      " blank inside ",
  };
  for (const auto& password : passwords) {
    SCOPED_TRACE(password);
    char field[21] = {};
    std::memcpy(field, password.data(), password.size());
    scramble(field, sizeof field, kKey);
    // A plain XOR would turn a byte equal to its key character into zero and cut the text short,
    // so such bytes must stay as they are.
    EXPECT_EQ(std::strlen(field), password.size()) << "a scrambled byte became zero";
    for (std::size_t i = 0; i < password.size(); ++i) {
      if (password[i] == kKey[i % 10]) {
        EXPECT_EQ(field[i], password[i]);
      }
    }
    // Scrambling is its own inverse: a second call with the same key restores the password.
    scramble(field, sizeof field, kKey);
    EXPECT_EQ(std::string(field), password);
  }
  char empty[21] = {};
  scramble(empty, sizeof empty, kKey);
  EXPECT_EQ(empty[0], '\0');
}

TEST(Scramble, PasswordsSurviveSaveAndLoad) {
  for (const std::string& password :
       {std::string(20, 'W'), std::string("q7#Lm2&vX9q7#Lm2&vX9"), std::string("")}) {
    RunConfig c;
    c.quit_password = password;
    c.store_record(MenuBook{}, kKey);
    // Twenty characters fill offsets 104 to 123, and the terminator at 124 is the last byte before
    // the program start name.
    for (std::size_t i = 104; i < 104 + password.size(); ++i) EXPECT_NE(c.record[i], 0);
    RunConfig loaded;
    loaded.load_record(bytes_at(c, 0, 527), kKey);
    EXPECT_EQ(loaded.quit_password, password);
  }
}

}  // namespace
}  // namespace zk
