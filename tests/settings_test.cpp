/*
 * Drives the settings menu with keys queued beforehand and checks what it shows, what it leaves in
 * memory and what it saves. Each script must be typed before open_settings_menu is called and must
 * lead out of the menu again: Quit with q, then s to save or c to cancel. SettingsRun prepares the
 * file and the main screen. The menu is gone when the call returns, so a hot key on F10 copies the
 * screen in the middle of the script, and saved() reads the file back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/hooks.h"
#include "core/zeltik.h"
#include "editor/settings_menu.h"
#include "model/scramble.h"
#include "platform/kit/program_exit.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

// Goes through unsigned char so that a char above 127 is not passed on as a negative number.
keys::Key key(char c) { return keys::key_for_char(static_cast<unsigned char>(c)); }
const keys::Key kEsc = keys::kEsc, kF10 = keys::kF10, kTab = keys::kTab;
const keys::Key kClearField = 0x1615;  // Ctrl+U

// The main screen of test settings saved in ZK-RUN.CFG, and the settings
// menu opened as M would.
struct SettingsRun : test::DirectRun {
  SettingsRun() {
    // The file is written from z.config as it is now. A test that changes z.config afterwards
    // changes memory only, until the menu saves.
    test::write_config(z.config);
    draw_main_screen();
  }
  void press(const std::vector<keys::Key>& keys) {
    for (keys::Key k : keys) session.terminal.type_key(k);
  }
  void type(const std::string& text) { session.terminal.type_text(text); }
  // F10 must stand in the script at the point where the picture is wanted; without it, seen stays
  // as it was constructed. The hot key holds this, so the run has to outlive the keys.
  void snapshot_on_f10() {
    session.platform.keyboard.set_hot_key(kF10, [this] { seen = z.kit.screen(); });
  }
  // The settings as ZK-RUN.CFG holds them now.
  RunConfig saved() const {
    // Starts from a new RunConfig rather than z.config, so that a change which never reached the
    // file cannot pass as saved.
    RunConfig config;
    const std::string bytes = test::read_file(kRunConfigFile);
    config.load_record(bytes, scramble_key());
    return config;
  }
  ScreenImage seen;
};
// Lets a TEST_F use z, session and press() directly. The table tests make a SettingsRun of their
// own for each case, so that no case sees the edits of another.
class Settings : public testing::Test, public SettingsRun {};

TEST_F(Settings, TheBarStandsAloneAndEscDoesNothingThere) {
  snapshot_on_f10();
  // Both Escs come while the bar stands alone. If one of them closed it, the q and c after them
  // would not be read by the menu.
  press({kF10, kEsc, kEsc, key('q'), key('c')});
  open_settings_menu(z);
  // The first three strings are the characters, the next three the attributes, one letter a
  // column; the last list gives each letter its value. The h columns are the highlighted item.
  EXPECT_TRUE(test::shows_picture(
      seen, 0, 0,
      {"╓──────────────────────────[ Select Item to Modify ]───────────────────────────╖",
       "║   Main Defaults     Change Colors     Passwords     Function Keys     Quit   ║",
       "╙──────────────────────────────────────────────────────────────────────────────╜"},
      {"wwwwwwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWWWWWWWWWWWWWWWWWWwwwwwwwwwwwwwwwwwwwwwwwwwwww",
       "wwwhhhhhhhhhhhhhhhwwwwWwwwwwwwwwwwwwwwwwWwwwwwwwwwwwwwWwwwwwwwwwwwwwwwwwWwwwwwww",
       "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
      {{'w', 7}, {'W', 15}, {'h', 0x70}}));
  EXPECT_TRUE(row_text(seen, 3).find_first_not_of(' ') == std::string::npos);  // an empty screen below
  // Back on the main screen, with the hooks of the main screen.
  EXPECT_EQ(z.hooks.screen_state, kMainScreen);
  EXPECT_TRUE(session.platform.keyboard.has_hot_key(keys::kPgDn));
  EXPECT_EQ(session.platform.help.category(), 1);
  EXPECT_TRUE(session.platform.keyboard.escape_handling());
}

// The three forms as they stand: every label at its place in light grey,
// the closing line, and the password form's rules joined to its frame.
TEST(SettingsForms, LabelsClosingLinesAndRules) {
  struct Label {
    int row, col;
    const char* text;
  };
  struct Case {
    char letter;
    std::vector<Label> labels;  // screen positions
    int closing_row;
  };
  const Case cases[] = {
      {'m',
       {{7, 2, "Menu Editing Allowed (Y/N)...[Y]"},
        {7, 40, "Date Time Displayed (Y/N)....[Y]"},
        {9, 2, "Screen be Blanked (Y/N)......[N]"},
        {9, 40, "Screen Blank Time (Secs).....[300]"},
        {11, 2, "Return to Last Menu Choice (Y/N)..[N]"},
        {11, 40, "Display Screen Save Message..[N]"},
        {13, 2, "External Screen Save (Y/N)...[N]"},
        {13, 40, "Screen Save Pgm..["},
        {15, 2, "Program Start Name...........[MENU    ]"},
        {17, 2, "Menu Title...........[Test Title"},
        {19, 2, "Menu Program Path....[MENU"},
        {21, 2, "Exit Program Path....["}},
       23},
      {'p',
       {{7, 6, "Use a Password to run a Menu Choice (Y/N).....[N]"},
        {9, 6, "Menu Choice Password..........................["},
        {11, 6, "Use above Password to run Function Quick Keys (Y/N)..[N]"},
        {13, 6, "Use a Password to Edit or Modify Menus (Y/N)..[N]"},
        {15, 6, "Edit/Modify Password..........................["},
        {17, 6, "Use a Password to Quit ZELTIK (Y/N)...........[N]"},
        {19, 6, "Quit Password.................................["}},
       22},
      {'f',
       {{7, 6, "F9:   Screen Description:     ["},
        {8, 12, "Functions DOS Command:  ["},
        {9, 12, "Command Options:        ["},
        {10, 12, "Is a Prompt Required    [N]"},
        {12, 6, "F10:  Screen Description:     ["},
        {15, 12, "Is a Prompt Required    [N]"}},
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    SettingsRun run;
    // The forms show the present values in the brackets, so both prompt switches are set to the N
    // that the labels below expect.
    run.z.config.f9_prompt_required = run.z.config.f10_prompt_required = 'N';
    run.snapshot_on_f10();
    // The letter opens the form, F10 copies the screen while it is open, Esc closes it and q, c
    // leave the menu.
    run.press({key(c.letter), kF10, kEsc, key('q'), key('c')});
    open_settings_menu(run.z);
    for (const Label& label : c.labels) {
      // Only as many columns as the label has are compared. A label that ends at "[" therefore
      // leaves the value behind it unchecked.
      EXPECT_EQ(row_text(run.seen, label.row, label.col, static_cast<int>(std::strlen(label.text))),
                label.text)
          << "row " << label.row;
    }
    EXPECT_NE(row_text(run.seen, c.closing_row)
                  .find("Press <ESC> to end editing,  Press <F1> for Help in any field!"),
              std::string::npos);
    if (c.letter == 'p') {
      // Rows 12 and 16 part the three groups of the form: running a choice, editing and quitting.
      // In code page 437 the bytes are ╟, ╢ and ─, so the line must meet the frame at both ends.
      for (int row : {12, 16}) {
        EXPECT_EQ(run.seen.at(row, 0).ch, 0xC7) << row;   // joined to the double frame on the left
        EXPECT_EQ(run.seen.at(row, 79).ch, 0xB6) << row;  // and on the right
        EXPECT_EQ(run.seen.at(row, 40).ch, 0xC4) << row;
      }
    }
  }
}

// Form edits in the program defaults, as "Save Changes" writes them: the
// field reached by so many Tabs, what is typed there, and Ctrl+U after it
// to clear the rest of the field.
TEST(SettingsDefaults, EditsReachTheFileThroughSaveChanges) {
  struct Case {
    const char* what;
    int tabs;
    std::string typed;
    bool clear_rest;
    // Gets the settings read back from the file, not those in memory.
    std::function<void(const RunConfig&)> check;
  };
  // The number of Tabs from the first field. Fields are passed left to right, then down: the delay
  // is the second field of the second row, so three Tabs reach it.
  constexpr int kDelay = 3, kSaver = 7, kStartName = 8;
  // Typing goes over what is there, which is why some cases clear the rest. "zk" over "MENU" would
  // leave "ZKNU"; "  5" and "999" cover all three digits of 300 and need no clearing.
  const Case cases[] = {
      {"Esc at once keeps everything", 0, "", false,
       [](const RunConfig& c) {
         EXPECT_EQ(c.menu_title, "Test Title");
         EXPECT_EQ(c.screen_blank_time, 300);
       }},
      {"a switch is upper-cased", 0, "n", false,
       [](const RunConfig& c) { EXPECT_EQ(c.menu_editing_allowed, 'N'); }},
      {"two blanks and a 5 are 5", kDelay, "  5", false,
       [](const RunConfig& c) { EXPECT_EQ(c.screen_blank_time, 5); }},
      {"an emptied delay is 0", kDelay, "", true,
       [](const RunConfig& c) { EXPECT_EQ(c.screen_blank_time, 0); }},
      {"the largest delay", kDelay, "999", false,
       [](const RunConfig& c) { EXPECT_EQ(c.screen_blank_time, 999); }},
      {"the start name upper-cased and padded", kStartName, "zk", true,
       [](const RunConfig& c) { EXPECT_EQ(c.program_start_name, "ZK      "); }},
      // The saver is a command for the shell, whose names are mostly lower case.
      {"the screen saver's command kept as typed and padded", kSaver, "sleep 4 && Clear", true,
       [](const RunConfig& c) { EXPECT_EQ(c.screen_save_pgm, "sleep 4 && Clear    "); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsRun run;
    run.press({key('m')});
    for (int i = 0; i < c.tabs; ++i) run.press({kTab});
    run.type(c.typed);
    if (c.clear_rest) run.press({kClearField});
    // Esc closes the form with its edits kept; the file is written only by the s after Quit.
    run.press({kEsc, key('q'), key('s')});
    open_settings_menu(run.z);
    c.check(run.saved());
  }
}

TEST_F(Settings, CancelReadsTheFileAgainAndSaveKeepsTheChange) {
  // The menu title: the tenth field.
  std::vector<keys::Key> to_title(9, kTab);
  press({key('m')});
  press(to_title);
  type("Changed   ");
  // Ctrl+Enter ends the form from inside a field, where the other tests use Esc.
  press({keys::kCtrlEnter});  // "Changed   " over the ten characters of "Test Title"
  press({key('q'), key('c')});
  open_settings_menu(z);
  // The edit was in memory when the form closed, so finding the old title here shows that
  // cancelling loaded the file again. The next check wants the same title on the redrawn main
  // screen.
  EXPECT_EQ(z.config.menu_title, "Test Title");
  EXPECT_NE(row_text(z.kit.screen(), 1).find("Test Title"), std::string::npos);

  // The second pass runs in the same session, so it also shows that the menu can be opened again
  // after a cancel.
  press({key('m')});
  press(to_title);
  press({kClearField});
  type("New Title   ");
  press({kEsc, key('q'), key('s')});
  open_settings_menu(z);
  EXPECT_EQ(z.config.menu_title, "New Title");  // trailing blanks removed
  EXPECT_EQ(saved().menu_title, "New Title");
  EXPECT_NE(row_text(z.kit.screen(), 1).find("New Title"), std::string::npos);
}

TEST_F(Settings, CancelWithTheFileGoneIsFatalErrorThree) {
  // The file written by the constructor is taken away, so that the reading which Cancel does has
  // nothing to open.
  std::filesystem::remove(kRunConfigFile);
  press({key('q'), key('c')});
  test::Session& s = session;
  // The menu is called directly here, so the end of the program arrives as a ProgramExit exception
  // and the test must catch it. Coming back normally is the failure.
  try {
    open_settings_menu(z);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 3);
  }
  EXPECT_TRUE(s.terminal.console().starts_with("3\nCould not open required file\nzeltik: ZK-RUN.CFG in "));
  EXPECT_TRUE(s.terminal.restored());
}

// The password form's rules, as a table of what is typed into it.
TEST(SettingsPasswords, ASwitchNeedsAPasswordToStayOn) {
  struct Case {
    const char* what;
    char run_switch;
    std::string run_password;
    std::vector<keys::Key> keys;
    char stored_switch, stored_quick;
    std::string stored_password;
  };
  // Stored passwords are padded to 20 characters: 6 letters and 14 blanks.
  const std::string secret = "secret" + std::string(14, ' ');
  // The form settles the switch when it closes: Y with an empty password is stored as N, whether
  // the switch was just set or the password just cleared. The quick-key switch is not tied to it
  // and stays Y with no password.
  const Case cases[] = {
      {"Esc at once", 'Y', "secret", {}, 'Y', 'N', secret},
      {"switched on without a password", 'N', "", {key('y')}, 'N', 'N', std::string(20, ' ')},
      {"switched on with one",
       'N',
       "",
       {key('y'), kTab, key('a'), key('b')},
       'Y',
       'N',
       "ab" + std::string(18, ' ')},
      {"the password cleared", 'Y', "secret", {kTab, kClearField}, 'N', 'N', std::string(20, ' ')},
      {"the quick-key switch as typed", 'N', "", {kTab, kTab, key('y')}, 'N', 'Y', std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsRun run;
    // Set after the constructor has written the file, so the form starts from these values and
    // saving has to carry them to disk.
    run.z.config.use_run_password = c.run_switch;
    run.z.config.menu_choice_password = c.run_password;
    run.press({key('p')});
    run.press(c.keys);
    run.press({kEsc, key('q'), key('s')});
    open_settings_menu(run.z);
    const RunConfig saved = run.saved();
    EXPECT_EQ(saved.use_run_password, c.stored_switch);
    EXPECT_EQ(saved.use_password_for_quick_keys, c.stored_quick);
    EXPECT_EQ(saved.menu_choice_password.str(), c.stored_password);
  }
}

TEST_F(Settings, PasswordsNeverShow) {
  z.config.edit_modify_password = "hidden";
  snapshot_on_f10();
  // The first q goes into the password field as text; only the q after Esc chooses Quit. Two
  // passwords are tested at once, one already set and one being typed.
  press({key('p'), kTab, key('q'), key('z'), key('x'), kF10, kEsc, key('q'), key('c')});
  open_settings_menu(z);
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string text = row_text(seen, row);
    EXPECT_EQ(text.find("hidden"), std::string::npos) << row;
    EXPECT_EQ(text.find("qzx"), std::string::npos) << row;
  }
  // Shows that the picture was taken with the form open; on an empty picture the searches above
  // would succeed without testing anything.
  EXPECT_NE(row_text(seen, 7).find("Use a Password to run a Menu Choice (Y/N).....[N]"), std::string::npos);
  EXPECT_EQ(session.terminal.console(), "");
}

// Walks the first four fields of the form in order, one Tab between them. Only the prompt switch
// is changed to upper case.
TEST_F(Settings, QuickKeysKeepTheirCaseAndUpperCaseThePrompt) {
  press({key('f')});
  type("Edit");
  press({kTab});
  type("nano");
  press({kTab});
  type("-w");
  press({kTab});
  type("y");
  press({kEsc, key('q'), key('s')});
  open_settings_menu(z);
  const RunConfig c = saved();
  // Seven characters for the description, 20 for the command and 20 for its options, filled up
  // with blanks.
  EXPECT_EQ(c.f9_screen_description, "Edit   ");
  EXPECT_EQ(c.f9_dos_command.str(), "nano" + std::string(16, ' '));
  EXPECT_EQ(c.f9_command_options.str(), "-w" + std::string(18, ' '));
  EXPECT_EQ(c.f9_prompt_required, 'Y');
}

}  // namespace
}  // namespace zk
