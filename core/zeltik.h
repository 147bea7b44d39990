#pragma once
// The whole state of one run of ZELTIK, and the platform it runs on. Every
// operation of the program takes this one object; the features' own states
// it only refers to.

#include <cstdint>
#include <optional>

#include "model/menu_book.h"
#include "model/run_config.h"
#include "platform/help/platform.h"

namespace zk {

// State of the main loop.
// Who started the program: its start batch runs DEFAULT.BAT after it and
// brings the menu back; started by hand, the commands of a chosen entry
// wait in DEFAULT.BAT, and the program says so when it ends.
enum class StartedBy { Hand, StartBatch };

struct MainState {
  int last_key = 0;   // the character of the key the main screen last took (typed, or a double click's digit)
  int quit_flag = 0;  // 1 after a confirmed quit: the settings are not saved
  StartedBy started_by = StartedBy::Hand;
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

// The mouse pointer as the hooks keep it: shown, or hidden with the cell it
// stood on, where showing it puts it back.
struct KeptPointer {
  bool shown = false;
  int row = 23;
  int col = 45;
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
  std::optional<int> last_clicked_choice;  // that cell's choice, 1 to 10; none after a click on no choice
  KeptPointer pointer;
};

// The states of the features above core (run/run_state.h,
// run/blanker_state.h, utilities/utilities_state.h): the program owns them
// for the whole run and hands them in, as it hands in the hooks below.
struct RunState;
struct BlankerState;
struct UtilitiesState;

struct Zeltik;

// The idle hooks that belong to the layers above: the program hands them in
// at start, so that the dialogs and the help-time hook can install them.
struct HookEntries {
  void (*main_screen)(Zeltik&) = nullptr;
  void (*blanker_tick)(Zeltik&) = nullptr;  // none while there is no blanker tick
};

struct Zeltik {
  Zeltik(Platform& platform, RunState& run, BlankerState& blanker, UtilitiesState& utilities)
      : platform(platform),
        kit(platform.kit),
        keyboard(platform.keyboard),
        run(run),
        blanker(blanker),
        utilities(utilities) {}

  Platform& platform;
  WindowKit& kit;
  Keyboard& keyboard;

  MenuBook book;
  RunConfig config;
  MainState main;
  MenuScreenState screen;
  HookState hooks;
  RunState& run;
  BlankerState& blanker;
  UtilitiesState& utilities;
  HookEntries hook_entries;

  Attribute colour(Colour entry) const { return config.colour(entry); }
};

}  // namespace zk
