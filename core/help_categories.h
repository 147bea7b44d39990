#pragma once
// The help categories: which text of the help file belongs to the screen or
// field now up. Every field and menu item not named here carries 0.

namespace zk::help {

constexpr int kMainScreen = 1;
constexpr int kChoiceName = 2;
constexpr int kChoiceDescription = 3;
constexpr int kChoicePath = 4;
constexpr int kPageName = 5;
constexpr int kChoosePage = 6;
constexpr int kMenuEditingAllowed = 7;
constexpr int kDateTimeDisplayed = 8;
constexpr int kScreenBeBlanked = 9;
constexpr int kScreenBlankTime = 10;
constexpr int kDisplayScreenSaveMessage = 11;
constexpr int kProgramStartName = 12;
constexpr int kMenuTitle = 13;
constexpr int kMenuProgramPath = 14;
constexpr int kExitProgramPath = 15;
constexpr int kColourEditor = 16;
constexpr int kParameterPrompt = 18;
constexpr int kSystemInformation = 20;
constexpr int kPasswordSwitch = 22;
constexpr int kRunPassword = 23;
constexpr int kEditPassword = 24;
constexpr int kQuitPassword = 25;
constexpr int kQuickKeyPasswordSwitch = 26;
constexpr int kQuickKeyDescription = 27;
constexpr int kQuickKeyCommand = 28;
constexpr int kQuickKeyOptions = 29;
constexpr int kQuickKeyPrompt = 30;
constexpr int kExternalScreenSave = 31;
constexpr int kScreenSavePgm = 32;
constexpr int kReturnToLastMenuChoice = 33;
constexpr int kSettingsMenu = 34;
// The utilities panel and its dialogs, each the whole time it is up: its
// fields, its lists, its command screen and its continue prompt.
constexpr int kUtilitiesPanel = 40;
constexpr int kDirectoryListing = 43;
constexpr int kFormat = 44;
constexpr int kDiskCopy = 45;
constexpr int kCheckDisk = 46;
constexpr int kCopyFile = 47;
constexpr int kDosShell = 48;
constexpr int kSetTime = 49;
constexpr int kSetDate = 50;
constexpr int kQuickKeyRun = 51;

}  // namespace zk::help
