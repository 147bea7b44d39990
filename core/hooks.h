#pragma once
// The idle hooks of the main screen, the blank countdown, the mouse
// pointer rules and the navigation hot keys.

#include "platform/kit/keyboard.h"

namespace zk {

struct Zeltik;

// The kit's mouse mode while the pointer is shown (only the hooks handle
// the mouse) and while it is hidden (the dialogs, menus and forms use it:
// movement gives cursor keys, the buttons Enter and Esc).
constexpr int kPointerShownMode = kMouseMenusAnswer;
constexpr int kPointerHiddenMode = kMouseMenusAnswer | kMouseStandsInForKeys;

// The screen-state values that tell the hooks which screen is up.
enum ScreenStateValue {
  kMainScreen = 0,
  kSettingsScreen = 1,
  kBlankerScreen = 2,
  kChoiceEditorScreen = 5,
  kHelpJustClosed = -1,
};

void restart_blank_countdown(Zeltik& z);

// The date and time on the bottom row, when they are to be shown.
void show_date_and_time(Zeltik& z);

void clock_hook(Zeltik& z);
// Installed while a help window is open over the main screen: keeps the
// clock running and gives the main screen its hook back when help closes.
void help_time_hook(Zeltik& z);

// The main-screen hook, as the program handed it in (Zeltik::hook_entries).
void install_main_screen_hook(Zeltik& z);
void install_clock_hook(Zeltik& z);
void install_help_time_hook(Zeltik& z);

// The mouse pointer discipline: every screen hides the pointer before it
// draws and shows it again before it waits on the main screen.
void hide_mouse_pointer(Zeltik& z);
void show_mouse_pointer(Zeltik& z);
void wait_for_mouse_buttons_released(Zeltik& z);

void define_navigation_hot_keys(Zeltik& z);
void remove_navigation_hot_keys(Zeltik& z);

}  // namespace zk
