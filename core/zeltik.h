#pragma once
// The whole state of one run of ZELTIK, and the platform it runs on. Every
// operation of the program takes this one object.

#include <cstdint>
#include <string>

#include "model/menu_book.h"
#include "model/run_config.h"
#include "platform/help/platform.h"

namespace zk {

// State of the main loop.
struct MainState {
  int last_key = 0;   // the character of the key the main screen last took (typed, or a double click's digit)
  int quit_flag = 0;  // 1 after a confirmed quit: the settings are not saved
};

// What the menu screen remembers between its operations.
struct MenuScreenState {
  WindowHandle reference_window = 0;  // the main window of the last redraw
  int highlight_row = 5;              // where the pointer was last drawn
  int highlight_col = 1;
};

// What the main-screen hook knows of a button press: it acts on a press
// once, and on none while a handled press is still held.
enum class ButtonLatch : std::int16_t {
  Free = 0,          // no button held
  LeftHandled = 1,   // the left button's press has been handled
  RightHandled = 2,  // the right button's press has been handled
};

// What the idle hooks keep between their calls.
struct HookState {
  int screen_state = 0;              // which screen is up (ScreenStateValue)
  int saved_screen_state = 0;        // the value held while the state is -1
  std::uint32_t blank_deadline = 0;  // seconds since midnight
  int blank_count = 0;               // how often the blanker has been started
  ButtonLatch button_latch = ButtonLatch::Free;
  int last_clicked_row = 0;  // the cell of the last click that selected; row 0 is none
  int last_clicked_col = 0;
  int last_clicked_digit = -1;  // '1' to '9' or ':' for choice 10; -1 for no choice
  int pointer_row = 23;         // where the pointer was when hidden; 99 while shown
  int pointer_col = 45;
};

// What running choices keeps for the whole run.
struct RunState {
  FixedText<76> parameter_buffer{" "};  // the last answer at a parameter prompt
  char last_expanded = '\0';            // the last character an expansion read
  bool parameter_cancelled = false;     // a prompt of this expansion was left with Esc
  std::string saved_directory;          // the directory keeper's remembered directory
  bool quit_question_open = false;      // the quit question is on the screen
  FixedText<20> typed_password;         // blanked each time the password prompt opens
};

// What the screen blanker's tick keeps between its calls and between
// blankings: where the message window stands and in which colour.
struct BlankerState {
  int message_row = 1;  // 1, 5, 9, 13 or 17
  int message_col = 1;
  int colour = 1;                // 1 to 7, on black
  bool moved = false;            // this full or half minute's step is done
  int last_second = 0;           // the last second the window moved for
  WindowHandle seen_window = 0;  // the reference window at the previous call
};

// What the utilities panel's commands remember for the whole run; nothing
// of it is written to a file.
struct UtilitiesState {
  FixedText<76> quick_key_parameters;  // the last text typed at a quick key's prompt, either key
  FixedText<40> file_spec{"*.*"};       // the directory listing's filespec
  FixedText<10> check_disk_drive{"C:"};
  FixedText<76> copy_source;
  FixedText<76> copy_destination;
  FixedText<10> disk_copy_parameters;
  // Indexes into the drive list, A: being 0.
  int format_drive = 0;
  int disk_copy_source = 0;
  int disk_copy_destination = 0;
};

struct Zeltik;

// The idle hooks that belong to the layers above: the program hands them in
// at start, so that the dialogs and the help-time hook can install them.
struct HookEntries {
  void (*main_screen)(Zeltik&) = nullptr;
  void (*blanker_tick)(Zeltik&) = nullptr;  // none while there is no blanker tick
};

struct Zeltik {
  explicit Zeltik(Platform& platform) : platform(platform), kit(platform.kit), keyboard(platform.keyboard) {}

  Platform& platform;
  WindowKit& kit;
  Keyboard& keyboard;

  MenuBook book;
  RunConfig config;
  MainState main;
  MenuScreenState screen;
  HookState hooks;
  RunState run;
  BlankerState blanker;
  UtilitiesState utilities;
  HookEntries hook_entries;

  Attribute colour(Colour entry) const { return config.colour(entry); }
};

}  // namespace zk
