/*
 * Checks the password prompt and the access check at two levels. The first tests call them
 * directly on a program state built by hand, with the keys queued beforehand and a hot key that
 * captures the screen while the prompt waits. The later ones write settings and menu files, run a
 * whole session and compare its exit value, its batch file and the bells rung. The last two look
 * at the permissions of the settings file. Table tests build a new run for each row, so no text,
 * key or bell carries over from the row before.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "core/hooks.h"
#include "core/menu_screen.h"
#include "core/run_config_file.h"
#include "core/zeltik.h"
#include "model/run_config.h"
#include "platform/os/dos_files.h"
#include "run/access_check.h"
#include "tests/support/screen_check.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::row_text;
using test::shows;
using namespace test::colours;

// The field of the prompt on the screen.
constexpr int kFieldRow = 11, kFieldCol = 31;

// Milliseconds since midnight: 01:00:00 and 50 hundredths gives 3,600,500. The date is left out,
// so two times can be subtracted only within one day.
std::int64_t ms_of(const DateTime& t) {
  return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10;
}

// The permission bits without the file type, so that the result compares directly with 0600; -1
// when the file cannot be examined, which equals no real mode.
int mode_of(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

// Three different passwords, so a kind that compared the wrong one shows.
RunConfig guarded_config() {
  RunConfig config = test::test_config();
  config.menu_choice_password = "RunPass";
  config.edit_modify_password = "EditPass";
  config.quit_password = "QuitPass";
  return config;
}

// The main screen of a Zeltik built on the session's platform, for calling
// the access check and the password prompt directly.
class PasswordPromptRun {
 public:
  // Settings and book must be in place before the menu is drawn from them. The window check is an
  // EXPECT because an ASSERT returns from its function, which a constructor does not allow.
  PasswordPromptRun() {
    z.config = guarded_config();
    z.book = test::test_book(1);
    EXPECT_NE(z.kit.open_window(0, 0, 24, 79, BorderStyle::None, 0, 0), 0);
    redraw_menu_screen(z);
    highlight_current_choice(z);
  }
  // Types the text, then the closing key, at the next prompt.
  void answer(const std::string& text, keys::Key last = keys::kEnter) {
    // Only queues the keys. It has to be called before the prompt, which reads them while it runs
    // and does not return until its field is closed.
    session.terminal.type_text(text);
    session.terminal.type_key(last);
  }
  void snapshot_on_f10() {
    // The hot key runs while the prompt is waiting, so the image holds the open window, which is
    // gone by the time password_prompt returns. The handler keeps this, so the object must stay
    // where it is.
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen = session.platform.kit.screen(); });
  }
  // The order matters: program is built on the session's platform and z refers into program, so
  // each needs the one before it.
  test::Session session;
  ProgramState program{session.platform};
  Zeltik& z = program.z;
  ScreenImage seen;
};
// For tests that need a single run; the table tests create a PasswordPromptRun themselves, one for
// each row.
class PasswordPrompt : public testing::Test, public PasswordPromptRun {};

// One row: what is stored, what is typed and how the field is closed, with the result and the
// bells expected. The bell count also says whether the wait after a refusal is expected.
struct Comparison {
  const char* what;
  const char* stored;
  const char* typed;
  keys::Key last;
  int result;  // 0 allowed, 1 refused
  int bells;
};

TEST(PasswordComparison, ExactCaseSensitiveWithBlanksTrimmedOnBothSides) {
  const Comparison cases[] = {
      {"the same text", "secret", "secret", keys::kEnter, 0, 0},
      {"other letter case", "secret", "Secret", keys::kEnter, 1, 1},
      {"blanks typed before and after", "secret", "  secret   ", keys::kEnter, 0, 0},
      {"blanks stored before and after", "  secret  ", "secret", keys::kEnter, 0, 0},
      {"a blank inside counts", "se cret", "secret", keys::kEnter, 1, 1},
      {"and matches itself", "se cret", " se cret", keys::kEnter, 0, 0},
      {"a prefix is not enough", "secret", "secre", keys::kEnter, 1, 1},
      {"Enter on the empty field", "secret", "", keys::kEnter, 1, 1},
      {"Enter on the empty field, nothing stored", "", "", keys::kEnter, 0, 0},
      {"only blanks stored count as nothing", "    ", "", keys::kEnter, 0, 0},
      {"blanks typed match nothing stored", "", "   ", keys::kEnter, 0, 0},
      {"something typed against nothing stored", "", "x", keys::kEnter, 1, 1},
      {"Esc is refused without a message", "secret", "", keys::kEsc, 1, 0},
      {"Esc after the right password is still refused", "secret", "secret", keys::kEsc, 1, 0},
      {"Esc with nothing stored goes ahead", "", "", keys::kEsc, 0, 0},
      {"all 20 positions", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", keys::kEnter, 0, 0},
      {"19 of the 20", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRS", keys::kEnter, 1, 1},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since the rows share the same checks.
    SCOPED_TRACE(c.what);
    PasswordPromptRun run;
    run.z.config.quit_password = c.stored;
    run.answer(c.typed, c.last);
    // Taken after the keys are queued and just before the call, so the difference is the time the
    // prompt itself takes.
    const std::int64_t before = ms_of(run.session.clock.now());
    EXPECT_EQ(password_prompt(run.z, AccessKind::Quit), c.result);
    EXPECT_EQ(run.session.terminal.bells(), c.bells);
    // Only a refusal with its message takes time.
    EXPECT_NEAR(ms_of(run.session.clock.now()) - before, c.bells ? ticks_to_ms(50) : 0, 10);
    // The prompt must have used up the typed keys, the closing one included; a key left over would
    // mean that it ended early.
    EXPECT_TRUE(run.session.terminal.script_empty());
  }
}

struct KindCase {
  AccessKind kind;
  const char* title;
  const char* own_password;
};

// Tries each kind with its own password and then with those of the other kinds, so a kind wired to
// the wrong setting fails one way or the other.
TEST(PasswordKinds, EachKindAsksItsOwnPasswordUnderItsTitle) {
  const KindCase cases[] = {
      {AccessKind::Run, " Run Password? ", "RunPass"},
      {AccessKind::Edit, " Edit Password? ", "EditPass"},
      {AccessKind::Quit, " Quit Password? ", "QuitPass"},
      {AccessKind::UtilitiesPanel, " Run Password? ", "RunPass"},
  };
  for (const auto& c : cases) {
    // The number is added because Run and UtilitiesPanel have the same title and could not be told
    // apart by it.
    SCOPED_TRACE(c.title + std::to_string(static_cast<int>(c.kind)));
    PasswordPromptRun run;
    run.snapshot_on_f10();
    // Queued ahead of the password, so the title is captured before the field is filled.
    run.session.terminal.type_key(keys::kF10);
    run.answer(c.own_password);
    EXPECT_EQ(password_prompt(run.z, c.kind), 0);
    EXPECT_NE(row_text(run.seen, 10, 25, 32).find(c.title), std::string::npos);
    // Every other kind's password is refused.
    for (const char* other : {"RunPass", "EditPass", "QuitPass"}) {
      // Compares the text, not the pointers. The panel shares RunPass with Run, so each kind is
      // left with two passwords to be refused.
      if (std::string(other) == c.own_password) continue;
      run.answer(other);
      EXPECT_NE(password_prompt(run.z, c.kind), 0) << other;
    }
  }
}

// Captures the screen in the middle of typing, after "Run" and before "Pass", to show both the
// look of the window and that the typed letters stay hidden.
TEST_F(PasswordPrompt, TheWindowTitleAndBlankField) {
  snapshot_on_f10();
  session.terminal.type_text("Run");
  session.terminal.type_key(keys::kF10);
  answer("Pass");
  ASSERT_EQ(password_prompt(z, AccessKind::Run), 0);

  // Single-line border from row 10, column 25 to row 12, column 56.
  EXPECT_EQ(seen.at(10, 25).ch, 0xDA);
  EXPECT_EQ(seen.at(10, 56).ch, 0xBF);
  EXPECT_EQ(seen.at(12, 25).ch, 0xC0);
  EXPECT_EQ(seen.at(12, 56).ch, 0xD9);
  EXPECT_EQ(seen.at(11, 25).attr, kBorder);
  // The title centred on the top border: 17 border cells around its 15.
  const std::string top = row_text(seen, 10, 25, 32);
  const std::size_t at = top.find(" Run Password? ");
  ASSERT_NE(at, std::string::npos);
  // An odd number of cells is left over, 17, so the title may start after 8 or after 9 of them.
  EXPECT_TRUE(at == 8 || at == 9) << top;
  EXPECT_TRUE(shows(seen, 10, 25 + static_cast<int>(at), " Run Password? ", kBorder));
  // The field: 20 blanks in the edit colour while "Run" has been typed.
  EXPECT_TRUE(shows(seen, kFieldRow, kFieldCol, std::string(20, ' '), kEnhanced));
  // The five inside cells between the border at column 25 and the field at 31 keep the window's
  // normal colour.
  EXPECT_TRUE(shows(seen, kFieldRow, 26, "     ", kNormal));
  for (int row = 0; row < kScreenRows; ++row) {
    // The title starts with a blank at column 25 + at, so its "Run" stands one further, at + 26.
    // In the other rows the word must not appear, which covers the field where it was just typed.
    EXPECT_EQ(row_text(seen, row).find("Run"), row == 10 ? at + 26 : std::string::npos) << row;
  }
  // The shadow, and the menu behind the window.
  EXPECT_EQ(seen.at(13, 57).attr, 0x07);
  EXPECT_EQ(row_text(seen, 3, 63, 15), " Menu 1  OF 1  ");
  // Closed afterwards, with the text cursor hidden and its shape back.
  EXPECT_EQ(row_text(z.kit.screen(), 11, 25, 32).find('\xB3'), std::string::npos);
  // The prompt turned the cursor on for the field and must turn it off again.
  EXPECT_FALSE(z.kit.text_cursor_visible());
}

// Reads the cursor from inside the hot key, while the field waits, and compares the shape
// afterwards with the one noted before the call.
TEST_F(PasswordPrompt, TheCursorIsABlockWhileTheFieldWaits) {
  const int start = z.kit.cursor_shape_start(), end = z.kit.cursor_shape_end();
  CursorState during;
  // Stays -1 if the hot key is never run, which the comparison with 17 then shows.
  int shape_during = -1;
  session.platform.keyboard.set_hot_key(keys::kF10, [&] {
    during = session.terminal.cursor();
    // Packs both scan lines into one number: start 1 and end 7 give 17.
    shape_during = z.kit.cursor_shape_start() * 10 + z.kit.cursor_shape_end();
  });
  session.terminal.type_key(keys::kF10);
  answer("RunPass");
  ASSERT_EQ(password_prompt(z, AccessKind::Run), 0);
  EXPECT_TRUE(during.visible);
  EXPECT_TRUE(during.block);
  EXPECT_EQ(during.row, kFieldRow);
  // Nothing has been typed when F10 arrives, so the cursor is still on the first cell.
  EXPECT_EQ(during.col, kFieldCol);
  EXPECT_EQ(shape_during, 17);  // scan lines 1 to 7
  EXPECT_EQ(z.kit.cursor_shape_start(), start);
  EXPECT_EQ(z.kit.cursor_shape_end(), end);
}

TEST_F(PasswordPrompt, AWrongPasswordShowsAccessDeniedBlinkingOverTheField) {
  // Differs from the stored "RunPass" in letter case only.
  answer("runpass");
  const std::int64_t before = ms_of(session.clock.now());
  EXPECT_NE(password_prompt(z, AccessKind::Run), 0);
  // The last screen shown is the one held for the 50 ticks.
  const ScreenImage& held = session.terminal.screen();
  EXPECT_TRUE(shows(held, kFieldRow, kFieldCol, "   ACCESS DENIED!   ", kNormal | 0x80));
  // The cell just left of the field must not blink: the message starts at the field and does not
  // spill over.
  EXPECT_EQ(held.at(kFieldRow, kFieldCol - 1).attr, kNormal);
  EXPECT_EQ(row_text(held, kFieldRow).find("runpass"), std::string::npos);
  EXPECT_NEAR(ms_of(session.clock.now()) - before, ticks_to_ms(50), 10);
  EXPECT_EQ(session.terminal.bells(), 1);
  // The window is gone once the wait is over.
  EXPECT_EQ(row_text(z.kit.screen(), kFieldRow).find("ACCESS DENIED"), std::string::npos);
}

// Uses the right password first on purpose: if its text were still in the field, a bare Enter at
// the second prompt would be allowed.
TEST_F(PasswordPrompt, NothingTypedAtOnePromptShowsAtTheNext) {
  answer("RunPass");
  ASSERT_EQ(password_prompt(z, AccessKind::Run), 0);
  // Enter at once: the earlier text is not offered again.
  session.terminal.type_key(keys::kEnter);
  EXPECT_NE(password_prompt(z, AccessKind::Run), 0);
  // Nor does the tail of a longer earlier text survive under a shorter one.
  answer("RunPassXYZ");
  EXPECT_NE(password_prompt(z, AccessKind::Run), 0);
  answer("RunPass");
  // Had the XYZ of the longer text survived, this would compare as "RunPassXYZ" and be refused.
  EXPECT_EQ(password_prompt(z, AccessKind::Run), 0);
}

// Looks for the PgDn hot key while each prompt is open. The panel's window has a different dress
// from the other kinds, and this is where the difference shows.
TEST_F(PasswordPrompt, OnlyTheUtilitiesPanelKeepsItsHotKeys) {
  for (const AccessKind kind : {AccessKind::UtilitiesPanel, AccessKind::Run}) {
    // Defined again on each pass, so the second prompt does not depend on what the first one left
    // behind.
    define_navigation_hot_keys(z);
    bool kept = false;
    session.platform.keyboard.set_hot_key(keys::kF10,
                                          [&] { kept = session.platform.keyboard.has_hot_key(keys::kPgDn); });
    session.terminal.type_key(keys::kF10);
    answer("RunPass");
    ASSERT_EQ(password_prompt(z, kind), 0);
    EXPECT_EQ(kept, kind == AccessKind::UtilitiesPanel);
  }
}

struct SwitchCase {
  const char* what;
  AccessKind kind;
  char RunConfig::*switch_on;  // the switch set to Y, or none
  const char* path;            // of the current choice
  bool asks;
};

// Several rows that expect no question turn on the switch of another kind, so a lookup that read
// the wrong switch would ask and fail. The caret rows show that its position does not matter, and
// the panel and edit rows that only Run looks for it.
TEST(AccessCheckSwitches, OnlyTheKindsOwnSwitchAsksAndRunNeedsACaret) {
  const SwitchCase cases[] = {
      {"run, switch on, caret first", AccessKind::Run, &RunConfig::use_run_password, "^DIR", true},
      {"run, switch on, caret last", AccessKind::Run, &RunConfig::use_run_password, "DIR^", true},
      {"run, switch on, two carets", AccessKind::Run, &RunConfig::use_run_password, "%^W^", true},
      {"run, switch on, no caret", AccessKind::Run, &RunConfig::use_run_password, "DIR", false},
      {"run, switch off", AccessKind::Run, nullptr, "^DIR", false},
      {"run, other switches on", AccessKind::Run, &RunConfig::use_password_for_quick_keys, "^DIR", false},
      {"edit, switch on", AccessKind::Edit, &RunConfig::use_edit_password, "DIR", true},
      {"edit, switch off", AccessKind::Edit, &RunConfig::use_quit_password, "^DIR", false},
      {"quit, switch on", AccessKind::Quit, &RunConfig::use_quit_password, "DIR", true},
      {"quit, switch off", AccessKind::Quit, &RunConfig::use_edit_password, "^DIR", false},
      {"panel, switch on, no caret needed", AccessKind::UtilitiesPanel,
       &RunConfig::use_password_for_quick_keys, "DIR", true},
      {"panel, switch off", AccessKind::UtilitiesPanel, &RunConfig::use_run_password, "^DIR", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PasswordPromptRun run;
    // Applies the row's pointer to member to this run's settings; a null one leaves them as
    // guarded_config made them.
    if (c.switch_on) run.z.config.*c.switch_on = 'Y';
    run.z.book.current().path = c.path;
    if (!c.asks) {
      // Nothing is scripted: a question would end the session here.
      EXPECT_EQ(access_check(run.z, c.kind), 0);
      continue;
    }
    // Enter on the empty field is refused because a password is stored. The refusal and its bell
    // prove that the prompt was really opened.
    run.session.terminal.type_key(keys::kEnter);
    EXPECT_NE(access_check(run.z, c.kind), 0);
    EXPECT_EQ(run.session.terminal.bells(), 1);
  }
}

// The whole program: ZELTIK.DAT, page 1, choice 1 with the given path.
class AccessGuardedSessionRun {
 public:
  // Writes the settings and the menu file that the session loads, so it has to come before
  // session.run().
  void start(RunConfig config, const std::string& path = "DIR") {
    // A known name, which the exit batches below show as their last line.
    config.menu_program_path = "MENU";
    test::write_config(config);
    MenuBook book = test::test_book(1);
    book.page(1).slot(1).path = path;
    test::write_book(book, "ZELTIK.DAT");
    session.platform.keyboard.set_hot_key(keys::kF10, [this] { seen = session.platform.kit.screen(); });
  }
  // The 32 columns of the window's top border, 25 to 56, as captured by F10.
  std::string title_seen() { return row_text(seen, 10, 25, 32); }
  std::string batch() { return test::read_file("DEFAULT.BAT"); }
  test::Session session;
  ScreenImage seen;
};
class AccessGuardedSession : public testing::Test, public AccessGuardedSessionRun {};

struct RunCase {
  const char* what;
  char use_run_password;
  const char* path;
  const char* typed;  // at the prompt, or nullptr when none may be asked
  // Empty when the program did not end by itself: a refused run goes back to the menu, where the
  // queued keys run out.
  std::optional<int> exit;
  const char* batch;
};

// Compares the complete batch file, so a stray caret or a command written before the password was
// accepted would show.
TEST(AccessGuardedRuns, TheRunPasswordGuardsOnlyChoicesWithACaret) {
  const RunCase cases[] = {
      {"no caret runs at once", 'Y', "DIR", nullptr, 0, "ECHO OFF\r\nDIR\r\nMENU\r\n"},
      {"caret with the switch off only drops out", 'N', "^DIR", nullptr, 0, "ECHO OFF\r\nDIR\r\nMENU\r\n"},
      {"caret anywhere asks; right password runs", 'Y', "DIR^ /W", "RunPass", 0,
       "ECHO OFF\r\nDIR /W\r\nMENU\r\n"},
      {"wrong password leaves only ECHO OFF", 'Y', "^DIR", "runpass", std::nullopt, "ECHO OFF\r\n"},
      {"a shell run is guarded too", 'Y', "@^CHKDSK", "wrong", std::nullopt, "ECHO OFF\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AccessGuardedSessionRun run;
    RunConfig config = guarded_config();
    config.use_run_password = c.use_run_password;
    run.start(config, c.path);
    run.session.terminal.type_key(keys::kEnter);
    if (c.typed) {
      // Captures the prompt, so it is queued only for rows that expect one.
      run.session.terminal.type_key(keys::kF10);
      run.session.terminal.type_text(c.typed);
      run.session.terminal.type_key(keys::kEnter);
    }
    EXPECT_EQ(run.session.run(), c.exit);
    EXPECT_EQ(run.batch(), c.batch);
    if (c.typed) {
      EXPECT_NE(run.title_seen().find(" Run Password? "), std::string::npos);
    }
    // A row that ends the program rings nothing; the two refused ones ring once each.
    EXPECT_EQ(run.session.terminal.bells(), c.exit ? 0 : 1);
  }
}

// Three attempts in one session: a wrong password, an Esc and the right one. Each Enter on the
// menu must open a new prompt, as a refusal is not remembered.
TEST_F(AccessGuardedSession, ARefusedRunStaysOnTheMenuAndAsksAgainNextTime) {
  RunConfig config = guarded_config();
  config.use_run_password = 'Y';
  start(config, "^DIR");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("nope");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEsc);  // refused without a message
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("RunPass");
  session.terminal.type_key(keys::kEnter);
  EXPECT_EQ(session.run(), 0);
  // Only the last attempt is left in the file; the refused ones wrote just the first line, which
  // has been replaced.
  EXPECT_EQ(batch(), "ECHO OFF\r\nDIR\r\nMENU\r\n");
  // Two refusals but one bell, since the Esc is silent.
  EXPECT_EQ(session.terminal.bells(), 1);
}

TEST_F(AccessGuardedSession, QuitAsksTheQuitPasswordFirst) {
  RunConfig config = guarded_config();
  config.use_quit_password = 'Y';
  start(config);
  // The first q meets another kind's password and must end back on the menu; the second q gets the
  // right one, and only then is the y read by the quit question.
  session.terminal.type_text("q");
  session.terminal.type_text("RunPass");  // another kind's password
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("q");
  session.terminal.type_key(keys::kF10);
  session.terminal.type_text("QuitPass");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("y");
  EXPECT_EQ(session.run(), 0);
  EXPECT_NE(title_seen().find(" Quit Password? "), std::string::npos);
  // Ten characters: "Echo off" and the line end. A choice's batch begins with "ECHO OFF" in
  // capitals, so the spelling shows which of the two was written.
  EXPECT_EQ(batch().substr(0, 10), "Echo off\r\n");
  EXPECT_EQ(session.terminal.bells(), 1);
}

// The y follows the q directly. If a password were asked it would land in that field, and the
// session would not end with 0.
TEST_F(AccessGuardedSession, QuitWithTheSwitchOffGoesStraightToTheQuestion) {
  RunConfig config = guarded_config();
  config.use_run_password = 'Y';
  config.use_edit_password = 'Y';
  start(config);
  session.terminal.type_text("qy");
  EXPECT_EQ(session.run(), 0);
  EXPECT_EQ(batch().substr(0, 10), "Echo off\r\n");
}

// Turns all four switches on and gives the choice a caret, so a key that went through the access
// check by mistake would open a prompt.
TEST_F(AccessGuardedSession, TheNeverGuardedKeysAskNothing) {
  RunConfig config = guarded_config();
  config.use_run_password = config.use_edit_password = config.use_quit_password = 'Y';
  config.use_password_for_quick_keys = 'Y';
  start(config, "^DIR");
  // Collects one top row for each key tried, taken while whatever that key opened is still up.
  std::vector<std::string> windows;
  session.platform.keyboard.set_hot_key(
      keys::kF10, [&] { windows.push_back(row_text(session.platform.kit.screen(), 10, 25, 32)); });
  for (const keys::Key key : {keys::key_for_char('g'), keys::key_for_char('s'), keys::kPgDn, keys::kDown}) {
    session.terminal.type_key(key);
    session.terminal.type_key(keys::kF10);
    // Closes what the key may have opened before the next one is tried.
    session.terminal.type_key(keys::kEsc);
  }
  EXPECT_FALSE(session.run());
  // Must stop the test: with no rows collected, the loop below would pass without checking
  // anything.
  ASSERT_EQ(windows.size(), 4u);
  for (const std::string& row : windows) EXPECT_EQ(row.find("Password"), std::string::npos) << row;
  EXPECT_EQ(session.terminal.bells(), 0);
}

// With a umask of 077 a file created as 0666 would also read 0600, so the mask is cleared first to
// show the mode the program itself asks for.
TEST(PasswordFilePermissions, ANewFileIsTheOwnersAlone) {
  test::Session session;
  const mode_t old_mask = ::umask(0);  // the mode must not depend on the umask
  ProgramState program(session.platform);
  Zeltik& z = program.z;
  z.config = guarded_config();
  save_run_config(z);
  ::umask(old_mask);
  EXPECT_EQ(mode_of(kRunConfigFile), 0600);
  EXPECT_EQ(test::read_file(kRunConfigFile).size(), kRunConfigSize);
}

TEST(PasswordFilePermissions, AnExistingFileKeepsItsPermissionsWhenAnExitRunSaves) {
  // 0644 and 0640 would show a save that forces 0600, and 0600 one that opens the file to others.
  // The trace prints them in decimal, 0644 as 420.
  for (const int mode : {0644, 0600, 0640}) {
    SCOPED_TRACE(mode);
    test::Session session;
    RunConfig config = guarded_config();
    config.menu_program_path = "MENU";
    test::write_config(config);
    // Set after the file is written and before the session starts, so the mode checked at the end
    // has been through the program's own save.
    ASSERT_EQ(::chmod(kRunConfigFile, static_cast<mode_t>(mode)), 0);
    test::write_book(test::test_book(1), "ZELTIK.DAT");
    const std::string before = test::read_file(kRunConfigFile);
    session.terminal.type_text("3");
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(mode_of(kRunConfigFile), mode);
    EXPECT_NE(test::read_file(kRunConfigFile), before);  // rewritten: now at choice 3
    // No temporary file may stay behind beside the settings.
    EXPECT_FALSE(std::filesystem::exists(std::string(kRunConfigFile) + ".zk-tmp"));
  }
}

}  // namespace
}  // namespace zk
