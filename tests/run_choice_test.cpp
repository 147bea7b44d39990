/*
 * Drives the whole program through scripted sessions and checks what running a choice or quitting
 * leaves behind: the batch file DEFAULT.BAT, the saved configuration, the screen, the console and
 * the commands run. A test writes the configuration and the menu file, queues the keys, and only
 * then calls run(), which plays the keys against the program. The result is an exit code when the
 * program ended, and empty where it is still up once the keys are used up. To look at a moment in
 * between, tests put a hook on F10 and queue that key where the moment comes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/menu_book.h"
#include "platform/os/dos_files.h"
#include "run/quit.h"
#include "tests/support/file_status.h"
#include "tests/support/screen_check.h"
#include "tests/support/screen_picture.h"
#include "tests/support/session.h"
#include "tests/support/test_colours.h"

namespace zk {
namespace {

using test::row_text;
using namespace test::colours;

// Kept apart from testing::Test so that a test with a table of cases can make a new one, with its
// own session, for each case. The RunChoice fixture mixes it in for tests that need just one.
class RunChoiceRun {
 public:
  // ZELTIK.DAT on page 2, choice 3, whose path is given; the Menu Program
  // Path is CD \MENU;MENU and Return to Last Menu Choice is Y.
  void prepare(const std::string& path, const std::string& menu_program_path = "CD \\MENU;MENU") {
    RunConfig config = test::test_config();
    config.menu_program_path = menu_program_path;
    config.return_to_last_menu_choice = 'Y';
    prepare_config(config);
    MenuBook book = test::test_book(2);
    book.page(2).slot(3).path = path;
    test::write_book(book, "ZELTIK.DAT");
  }
  void prepare_config(const RunConfig& config) { test::write_config(config); }
  // The arguments put the highlight on page 2, choice 3, the slot prepare() fills, so a single
  // Enter runs that path. Tests that start elsewhere call session.run() themselves.
  std::optional<int> run() { return session.run({"ZELTIK", "2", "3"}); }
  std::string batch() { return test::read_file("DEFAULT.BAT"); }
  test::Session session;
};
class RunChoice : public testing::Test, public RunChoiceRun {};

// One path with what is typed for it and the complete batch file expected, line ends included.
struct WorkedExample {
  const char* path;
  const char* answer;  // typed at each parameter prompt, or nullptr
  const char* batch;
};

TEST(RunChoiceExamples, WorkedExamplesComeOutByteForByte) {
  // A semicolon parts the lines, and # gives way to a blank and the answer. The answer goes in
  // before the lines are parted, so "A;B" for "COPY # A:" yields "COPY  A" and "B A:". A ~ at the
  // very end drops the lines that return to the menu; elsewhere it only vanishes. After leading
  // blanks an @ is no prefix but stays part of the command.
  const WorkedExample examples[] = {
      {"CD \\WP;WP#", "LETTER.DOC",
       "ECHO OFF\r\nCD \\WP\r\nWP LETTER.DOC\r\nCD \\MENU\r\nMENU ZELTIK.DAT 2 3\r\n"},
      {"CD \\WP;WP#~", "LETTER.DOC", "ECHO OFF\r\nCD \\WP\r\nWP LETTER.DOC\r\n"},
      {"CD \\WP;~WP", nullptr, "ECHO OFF\r\nCD \\WP\r\nWP\r\nCD \\MENU\r\nMENU ZELTIK.DAT 2 3\r\n"},
      {"COPY # A:", "A;B", "ECHO OFF\r\nCOPY  A\r\nB A:\r\nCD \\MENU\r\nMENU ZELTIK.DAT 2 3\r\n"},
      {"   @DIR", nullptr, "ECHO OFF\r\n@DIR\r\nCD \\MENU\r\nMENU ZELTIK.DAT 2 3\r\n"},
  };
  for (const auto& example : examples) {
    SCOPED_TRACE(example.path);
    RunChoiceRun run;
    run.session.terminal.type_key(keys::kEnter);
    // Only a path with # asks for anything, so the other cases queue no keys beyond the Enter that
    // runs the choice.
    if (example.answer) {
      run.session.terminal.type_text(example.answer);
      run.session.terminal.type_key(keys::kEnter);
    }
    run.prepare(example.path);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.batch(), example.batch);
  }
}

TEST_F(RunChoice, EmptyMenuProgramPathStillCarriesTheArguments) {
  prepare("DIR", "");
  session.terminal.type_key(keys::kEnter);
  EXPECT_EQ(run(), 0);
  // The file, page and choice are added to the Menu Program Path after a blank; with an empty path
  // that blank begins the last line.
  EXPECT_EQ(batch(), "ECHO OFF\r\nDIR\r\n ZELTIK.DAT 2 3\r\n");
}

TEST_F(RunChoice, AnExitRunSavesWhereItWas) {
  prepare("DIR");
  session.terminal.type_text("0");  // choice 10
  EXPECT_EQ(run(), 0);
  // The return line carries the choice just run, 10, and not the 3 the program was started on.
  EXPECT_EQ(batch(), "ECHO OFF\r\necho 2.10\r\nCD \\MENU\r\nMENU ZELTIK.DAT 2 10\r\n");
  const std::string config = test::read_file("ZK-RUN.CFG");
  ASSERT_EQ(config.size(), 527u);
  // Page and choice are stored as two bytes each, low byte first: 2 and 10. The length is given
  // because the literal holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(config.substr(410, 4), std::string("\x02\0\x0A\0", 4));
  // Ten characters and the zero that ends the name, which shows that nothing of a longer name
  // follows directly.
  EXPECT_EQ(config.substr(414, 11), std::string("ZELTIK.DAT\0", 11));
}

// The usual round comes back to where it left: the file that already holds
// the record is not written again.
TEST_F(RunChoice, AnExitRunLeavesAnUnchangedConfigurationFileAlone) {
  prepare_config(test::test_config());  // saved on page 1, choice 1 of ZELTIK.DAT
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // Equal bytes alone would not show whether the file had been written again with the same
  // content; a new file put in its place would have another inode.
  const ino_t before = test::inode_of("ZK-RUN.CFG");
  const std::string bytes = test::read_file("ZK-RUN.CFG");
  session.terminal.type_key(keys::kEnter);
  EXPECT_EQ(session.run(), 0);
  EXPECT_EQ(test::inode_of("ZK-RUN.CFG"), before);
  EXPECT_EQ(test::read_file("ZK-RUN.CFG"), bytes);
}

TEST_F(RunChoice, EmptySlotsAndEmptyPathsDoNothing) {
  MenuBook book = test::test_book(1);
  book.page(1).slot(2).set_name("");
  book.page(1).slot(3).path = "";
  prepare_config(test::test_config());
  test::write_book(book, "ZELTIK.DAT");
  // Choice 2 has no name and choice 3 has a name but no path. Neither key may start a batch file,
  // though the second still moves the highlight.
  session.terminal.type_text("23");
  EXPECT_FALSE(session.run());
  EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
  EXPECT_EQ(row_text(session.terminal.screen(), 10, 2, 2), "-\x10");  // choice 3 is highlighted
}

TEST_F(RunChoice, AShellRunRunsTheBatchPausesAndComesBack) {
  prepare("@^CHKDSK");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("q");  // ends the pause, and nothing else
  EXPECT_FALSE(run());
  // The program stays up during a shell run, so the batch file has no lines that return to the
  // menu. Both prefixes, @ and ^, are gone from the command.
  EXPECT_EQ(batch(), "ECHO OFF\r\nCHKDSK\r\n");
  EXPECT_EQ(session.commands.lines, (std::vector<std::string>{"ECHO OFF", "DEFAULT.BAT"}));
  EXPECT_EQ(session.terminal.console(), "\n\n   Press any key to continue!!");
  // The commands write on the screen cleared to light grey on black, in
  // its colours, not in the menu window's.
  EXPECT_EQ(session.terminal.shell_output_attr(), Attribute{0x07});
  // The menu screen is back on the same choice.
  const ScreenImage& s = session.terminal.screen();
  EXPECT_EQ(row_text(s, 10, 2, 2), "-\x10");
  EXPECT_EQ(row_text(s, 3, 63, 15), " Menu 2  OF 2  ");
}

// Keys typed while the command runs are discarded at the pause, an Esc too:
// the key after them ends the pause, and nothing reaches the menu.
TEST(ShellRunPause, KeysTypedDuringTheCommandDoNotEndThePause) {
  const struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing and get the
    // terminal handed to them.
    void (*type_ahead)(HeadlessTerminal&);
  } cases[] = {
      {"digits", [](HeadlessTerminal& t) { t.type_ahead(keys::key_for_char('1')); }},
      {"an Esc", [](HeadlessTerminal& t) { t.type_ahead_esc(); }},
      {"a digit, then an Esc",
       [](HeadlessTerminal& t) {
         t.type_ahead(keys::key_for_char('1'));
         t.type_ahead_esc();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunChoiceRun run;
    run.prepare("@^CHKDSK");
    HeadlessTerminal& terminal = run.session.terminal;
    // Enter has to be queued before the type-ahead, since it starts the command during which those
    // keys count as typed.
    terminal.type_key(keys::kEnter);
    c.type_ahead(terminal);
    // Ends the pause; were it to reach the menu, it would run choice 1.
    terminal.type_key(keys::key_for_char('1'));
    EXPECT_FALSE(run.run());
    EXPECT_EQ(run.session.commands.lines, (std::vector<std::string>{"ECHO OFF", "DEFAULT.BAT"}));
    // Together with the single run recorded above, an empty script shows that the last key was
    // read and that the pause took it.
    EXPECT_TRUE(terminal.script_empty());
    EXPECT_EQ(row_text(terminal.screen(), 10, 2, 2), "-\x10");  // choice 3 is still the highlighted one
  }
}

TEST_F(RunChoice, EscAtAShellRunsPromptWritesButDoesNotRun) {
  prepare("@ECHO #;DIR");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEsc);
  EXPECT_FALSE(run());
  // Esc counts as an empty answer: # becomes just its blank, hence the two blanks after ECHO. The
  // file is complete, with the line after the prompt in it too.
  EXPECT_EQ(batch(), "ECHO OFF\r\nECHO  \r\nDIR\r\n");
  // No command was run, and the empty console shows that the pause was left out as well.
  EXPECT_TRUE(session.commands.lines.empty());
  EXPECT_EQ(session.terminal.console(), "");
}

TEST_F(RunChoice, TheParameterIsRememberedForTheNextPrompt) {
  // The choice is run twice, and the script has to supply a key for each pause in between;
  // otherwise the next Enter would be spent on the pause.
  prepare("@ECHO #");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("first");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("x");  // the pause
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_key(keys::kEnter);  // the offered answer taken as it is
  session.terminal.type_text("x");
  EXPECT_FALSE(run());
  // The second run wrote this file anew, so "first" can only come from the remembered answer: an
  // empty one would have given two blanks and nothing more.
  EXPECT_EQ(batch(), "ECHO OFF\r\nECHO  first\r\n");
}

TEST_F(RunChoice, TheParameterPromptShowsOverTheMenu) {
  prepare("ECHO #");
  ScreenImage seen;
  session.terminal.type_key(keys::kEnter);
  // The hook runs when F10 is read, which is while the prompt waits for keys, and copies the
  // screen at that moment. By the time run() returns the prompt is gone.
  session.platform.keyboard.set_hot_key(keys::kF10, [&] { seen = session.platform.kit.screen(); });
  session.terminal.type_key(keys::kF10);
  session.terminal.type_key(keys::kEnter);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(row_text(seen, 18, 1, 2), "\xD6\xC4");
  EXPECT_NE(row_text(seen, 18, 0, 80).find(" Enter Parameter "), std::string::npos);
  EXPECT_EQ(row_text(seen, 3, 63, 15), " Menu 2  OF 2  ");  // the menu stays behind
}

TEST_F(RunChoice, ARefusedRunLeavesOnlyEchoOff) {
  RunConfig config = test::test_config();
  // With this switch on, the ^ before a path makes the program ask for the menu choice password
  // first.
  config.use_run_password = 'Y';
  config.menu_choice_password = "secret";
  prepare_config(config);
  MenuBook book = test::test_book(2);
  book.page(2).slot(3).path = "^DIR";
  test::write_book(book, "ZELTIK.DAT");
  session.terminal.type_key(keys::kEnter);
  session.terminal.type_text("wrong");
  session.terminal.type_key(keys::kEnter);
  EXPECT_FALSE(run());
  // The file is begun before the password is asked, so a wrong answer leaves its first line and
  // nothing of the command.
  EXPECT_EQ(batch(), "ECHO OFF\r\n");
  EXPECT_EQ(session.terminal.bells(), 1);
}

// Asked a password or a parameter, the user finds DEFAULT.BAT begun; one
// that cannot be created ends the program before they answer.
struct AskedOnTheWay {
  const char* path;  // the choice's path, or the Exit Program Path when quitting
  bool run_password;
  bool quitting;  // Q, then Y at the quit question
  // The two ways of writing it differ in case: a choice begins its file with "ECHO OFF", quitting
  // with "Echo off".
  const char* first_line;
};
// The places where a question can come up: the parameter of an exit run, the run password, the
// parameter of a shell run, and a parameter in the Exit Program Path.
constexpr AskedOnTheWay kAskedOnTheWay[] = {{"ECHO #", false, false, "ECHO OFF"},
                                            {"^DIR", true, false, "ECHO OFF"},
                                            {"@ECHO #", false, false, "ECHO OFF"},
                                            {"ECHO #", false, true, "Echo off"}};

// Writes both files and queues the keys that lead up to the question. Keys for the question
// itself, such as F10, must be queued by the caller afterwards.
void start_asked(RunChoiceRun& run, const AskedOnTheWay& asked) {
  RunConfig config = test::test_config();
  config.use_run_password = asked.run_password ? 'Y' : 'N';
  // Set in all cases but asked for only with the switch above at Y.
  config.menu_choice_password = "secret";
  if (asked.quitting) config.exit_program_path = asked.path;
  run.prepare_config(config);
  MenuBook book = test::test_book(2);
  // When quitting, the path under test stands in the configuration, and the slot gets a harmless
  // command that no key in the script runs.
  book.page(2).slot(3).path = asked.quitting ? "DIR" : asked.path;
  test::write_book(book, "ZELTIK.DAT");
  if (asked.quitting) {
    run.session.terminal.type_text("qy");
  } else {
    run.session.terminal.type_key(keys::kEnter);
  }
}

// Looks through the screen row by row for the title of either question, so it does not depend on
// where the window stands.
bool a_question_showed(const ScreenImage& screen) {
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string text = row_text(screen, row, 0, kScreenCols);
    if (text.find(" Enter Parameter ") != std::string::npos ||
        text.find(" Run Password? ") != std::string::npos)
      return true;
  }
  return false;
}

TEST(BatchFileOnTheWay, IsBegunWhileTheUserIsAsked) {
  for (const AskedOnTheWay& asked : kAskedOnTheWay) {
    SCOPED_TRACE(asked.path);
    RunChoiceRun run;
    // Stays empty unless F10 is read, so a case in which the program ends too early fails the
    // comparison below instead of passing unnoticed.
    std::optional<std::string> while_asked;
    run.session.platform.keyboard.set_hot_key(keys::kF10,
                                              [&] { while_asked = test::read_file("DEFAULT.BAT"); });
    start_asked(run, asked);
    run.session.terminal.type_key(keys::kF10);
    // Esc leaves the question. The result of run() is not compared because the cases end
    // differently; what counts is what the file held at the time of F10.
    run.session.terminal.type_key(keys::kEsc);
    run.run();
    EXPECT_EQ(while_asked, std::string(asked.first_line) + "\r\n");
  }
}

TEST(BatchFileOnTheWay, ThatCannotBeCreatedEndsTheProgramBeforeAnyQuestion) {
  for (const AskedOnTheWay& asked : kAskedOnTheWay) {
    SCOPED_TRACE(asked.path);
    RunChoiceRun run;
    std::optional<bool> question_showed;
    run.session.platform.keyboard.set_hot_key(
        keys::kF10, [&] { question_showed = a_question_showed(run.session.platform.kit.screen()); });
    // A folder in its place, which start-up cannot delete and no file replaces.
    std::filesystem::create_directories("DEFAULT.BAT/in");
    start_asked(run, asked);
    run.session.terminal.type_key(keys::kF10);
    EXPECT_EQ(run.run(), 3);
    // The hook never ran: the program ended without reading F10, so no question was waiting for a
    // key. Had it run, the value would be true or false.
    EXPECT_EQ(question_showed, std::nullopt);
    EXPECT_TRUE(run.session.terminal.console().starts_with(
        "3\nCould not open required file\nzeltik: DEFAULT.BAT could not be written"));
  }
}

// Adds to the helpers a start from page 1 that goes as far as the quit question. The answer is
// left to the test, which queues it after start_quit().
class QuittingRun : public RunChoiceRun {
 public:
  void start_quit() {
    RunConfig config = test::test_config();
    config.exit_program_path = "CD \\";
    // The blanks around the name are there on purpose: the banner must show "MENU" without them.
    config.program_start_name = " MENU ";
    config.menu_title = "Original";
    prepare_config(config);
    test::write_book(test::test_book(1), "ZELTIK.DAT");
    // Taken after the configuration is written and before the program runs, as the state a quit
    // must leave untouched.
    before_ = test::read_file("ZK-RUN.CFG");
    session.terminal.type_text("q");
  }
  std::string before_;
};
class Quitting : public testing::Test, public QuittingRun {};

TEST(QuittingAnswers, YesOrEnterWritesTheBannerAndEndsWithoutSavingSettings) {
  for (const keys::Key answer : {keys::key_for_char('y'), keys::kEnter}) {
    QuittingRun run;
    run.start_quit();
    run.session.terminal.type_key(answer);
    // A fixed time makes the banner predictable. It must be set before run(); the check further
    // down looks at hour and minute only.
    run.session.clock.set({1992, 1, 5, 14, 5, 9, 0});
    EXPECT_EQ(run.session.run(), 0);
    const std::string text = run.batch();
    EXPECT_EQ(text.substr(0, 10), "Echo off\r\n");
    EXPECT_NE(text.find("Echo             \xB3"
                        "     Enter \"MENU\" to return to the Menu    "
                        "\xB3\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("The time is 14:05:"), std::string::npos);
    // The last six bytes are the four of the Exit Program Path and its line end, so nothing
    // follows it, and no line leads back to the menu.
    EXPECT_EQ(text.substr(text.size() - 6), "CD \\\r\n");
    EXPECT_EQ(test::read_file("ZK-RUN.CFG"), run.before_);
  }
}

TEST(QuittingAnswers, NoOrEscGoesBackToTheMenu) {
  for (const keys::Key answer : {keys::key_for_char('n'), keys::kEsc}) {
    QuittingRun run;
    run.start_quit();
    // Were this key taken as an answer, the n or Esc after it would go to the menu instead.
    run.session.terminal.type_text("x");  // ignored by the question
    run.session.terminal.type_key(answer);
    EXPECT_FALSE(run.session.run());
    EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
    const ScreenImage& s = run.session.terminal.screen();
    // The first choice stands in row 6 and is highlighted as before; row 11, where the question
    // stood, shows the menu again.
    EXPECT_EQ(row_text(s, 6, 2, 2), "-\x10");
    EXPECT_EQ(row_text(s, 11, 26, 30).find("Quit ZELTIK"), std::string::npos);
  }
}

TEST_F(Quitting, TheQuestionStandsInItsWindowWithTheDefaultAnswer) {
  start_quit();
  ScreenImage seen;
  session.platform.keyboard.set_hot_key(keys::kF10, [&] { seen = session.platform.kit.screen(); });
  session.terminal.type_key(keys::kF10);
  // F10 is the last key of the script, so the question is still open when the run ends.
  EXPECT_FALSE(session.run());
  EXPECT_EQ(row_text(seen, 11, 26, 30), " Quit ZELTIK, are you sure? Y ");
  // The text begins at column 26 and the Y is its 29th character, which puts the answer at column
  // 54.
  EXPECT_EQ(seen.at(11, 54).attr, 0x1F);  // the answer in INPUT WINDOW ENHANCED TEXT
  EXPECT_EQ(seen.at(14, 57).attr, 0x07);  // the shadow
}

// The window, its shadow over the menu (the menu's characters stay, only
// their colour goes grey) and no help text on the border, which is too narrow.
TEST_F(Quitting, TheQuestionWindowAsAWhole) {
  start_quit();
  ScreenImage seen;
  session.platform.keyboard.set_hot_key(keys::kF10, [&] { seen = session.platform.kit.screen(); });
  session.terminal.type_key(keys::kF10);
  EXPECT_FALSE(session.run());
  // The first picture gives the characters, the second the colours by letter. The window covers
  // rows 9 to 13 and columns 25 to 56. Its shadow lies one row lower and two columns further
  // right, so the top row has none beside it and the bottom one starts two columns in.
  EXPECT_TRUE(test::shows_picture(seen, 9, 25,
                                  {
                                      "┌──────────────────────────────┐  ",
                                      "│                              │oi",
                                      "│ Quit ZELTIK, are you sure? Y │  ",
                                      "│                              │oi",
                                      "└──────────────────────────────┘  ",
                                      "                   0   Page 1 choi",
                                  },
                                  {
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB  ",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBss",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnenBss",
                                      "BnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnBss",
                                      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBss",
                                      "  ssssssssssssssssssssssssssssssss",
                                  },
                                  {{'B', kBorder}, {'n', kNormal}, {'e', kEnhanced}, {'s', kShadow}}));
}

// The text between the bars is 43 characters wide whatever the name. A name shorter than eight has
// its missing characters made up by blanks on both sides, the odd one on the left: "MENU" gets 2
// and 2, "MENU5" 2 and 1, an empty name 4 and 4, and "EIGHTCHR" none.
TEST(ExitBanner, FillsTheNameFieldAndKeepsItsWidth) {
  struct Case {
    std::string name;
    std::string line4;
  };
  const Case cases[] = {
      {"MENU",
       "   "
       "  "
       "Enter \"MENU\" to return to the Menu"
       "  "
       "  "},
      {"MENU5",
       "   "
       "  "
       "Enter \"MENU5\" to return to the Menu"
       " "
       "  "},
      {"EIGHTCHR",
       "   "
       "Enter \"EIGHTCHR\" to return to the Menu"
       "  "},
      {"",
       "   "
       "    "
       "Enter \"\" to return to the Menu"
       "    "
       "  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string banner = exit_banner(c.name, "09:08:07");
    std::vector<std::string> lines;
    // Splits the banner at its line feeds. The loop relies on the last line ending in one too,
    // since it ends only when start reaches the size of the banner. There are no carriage returns
    // here, though the batch file has them.
    for (std::size_t start = 0; start < banner.size();) {
      const std::size_t end = banner.find('\n', start);
      lines.push_back(banner.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& line : lines) {
      EXPECT_EQ(line.substr(0, 17), "Echo             ");
      // 17 characters of "Echo" and blanks, then the box: 43 inside and a border character on
      // either side.
      EXPECT_EQ(line.size(), 17u + 45u);
    }
    EXPECT_EQ(lines[3], "Echo             \xB3" + c.line4 + "\xB3");
    EXPECT_EQ(lines[4], "Echo             \xB3           The time is 09:08:07            \xB3");
    EXPECT_EQ(lines[0].substr(17), "\xDA" + std::string(43, '\xC4') + "\xBF");
  }
}

}  // namespace
}  // namespace zk
