#pragma once
// The run configuration: every setting of the program, loaded from and
// saved to the 527-byte record of ZK-RUN.CFG.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/fixed_text.h"
#include "platform/base/attribute.h"

namespace zk {

struct MenuBook;

constexpr const char* kRunConfigFile = "ZK-RUN.CFG";
constexpr std::size_t kRunConfigSize = 527;

// The colour table's entries, numbered as the colour editor labels them.
enum class Colour : int {
  MenuBorder = 1,
  MenuMainName,
  MenuPageName,
  UnselectedChoiceText,
  SelectedChoiceText,
  SelectedChoiceDescription,
  DateAndTime,
  Pointer,
  PageSelection,
  ChoicePrompt,
  HelpWindowBorder,
  HelpWindowNormalText,
  InputWindowBorder,
  InputWindowNormalText,
  InputWindowEnhancedText,
};
constexpr int kColourCount = 15;

inline bool is_yes(char flag) { return flag == 'Y'; }

struct RunConfig {
  // Yes/no switches, held as the characters Y and N.
  char menu_editing_allowed = 'N';
  char date_time_displayed = 'N';
  char screen_be_blanked = 'N';
  char display_screen_save_message = 'N';
  char use_run_password = 'N';   // Use a Password to run a Menu Choice
  char use_edit_password = 'N';  // Use a Password to Edit or Modify Menus
  char use_quit_password = 'N';  // Use a Password to Quit ZELTIK
  char external_screen_save = 'N';
  char use_password_for_quick_keys = 'N';
  char return_to_last_menu_choice = 'N';

  std::int16_t screen_blank_time = 0;                     // seconds, 0 to 999
  std::array<std::uint16_t, kColourCount + 1> colours{};  // entries 1 to 15

  FixedText<20> menu_choice_password;
  FixedText<20> edit_modify_password;
  FixedText<20> quit_password;
  FixedText<8> program_start_name;
  FixedText<50> menu_title;
  FixedText<50> menu_program_path;
  FixedText<50> exit_program_path;
  FixedText<20> screen_save_pgm;
  FixedText<7> f9_screen_description;
  FixedText<7> f10_screen_description;
  FixedText<20> f9_dos_command;
  FixedText<20> f10_dos_command;
  FixedText<20> f9_command_options;
  FixedText<20> f10_command_options;
  char f9_prompt_required = 'N';
  char f10_prompt_required = 'N';

  // The record as last read or written; bytes after a text's terminator
  // keep what they held.
  std::array<std::uint8_t, kRunConfigSize> record{};

  Attribute colour(Colour entry) const {
    return static_cast<Attribute>(colours[static_cast<std::size_t>(entry)] & 0xFF);
  }

  // Record to settings: from the bytes read (a short read leaves the rest
  // of the record as it was).
  void load_record(std::string_view bytes, std::string_view key);
  // Settings to record, with the position in the menu book at this save.
  void store_record(const MenuBook& book, std::string_view key);
};

}  // namespace zk
