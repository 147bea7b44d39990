/*
 * Runs the whole program in a test session over files in the current folder and checks how
 * start-up ends. A test writes the configuration and the menu file, queues the keys and calls
 * run(), so files and keys have to be ready before that call. An empty result means that the
 * program was still waiting when the keys ran out; a number is its exit code. The refusals share
 * code 3 and its text, followed by one line with the cause, and several tests also check that the
 * files on disk were left alone.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>

#include "model/menu_file.h"
#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"
#include "tests/support/screen_check.h"
#include "tests/support/environment_variable.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::row_text;

class StartupTest : public testing::Test {
 protected:
  test::Session session;
};

TEST_F(StartupTest, MissingRunConfigurationIsFatalErrorThree) {
  // Only the menu file is written, so the configuration is the one thing start-up can miss.
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  EXPECT_EQ(session.run(), 3);
  EXPECT_EQ(session.terminal.console(),
            "3\nCould not open required file\nzeltik: ZK-RUN.CFG in " + dos::current_directory() +
                " is not there; make one with \"zkcfg SETTINGS-TEXT\", or a menu folder with \"zeltik --init "
                "FOLDER\"\n");
  EXPECT_TRUE(session.terminal.restored());
}

// In a shared folder another user has put ZELTIK.DAT there as a link to a
// file of ours: in a folder the user trusts the menu reads it, but a change
// is not written through it.
TEST_F(StartupTest, AMenuFileBehindAnotherUsersLinkIsNotRewritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "MINE.DAT");
  const std::string mine = test::read_file("MINE.DAT");
  std::filesystem::create_symlink("MINE.DAT", "ZELTIK.DAT");
  // Changes the owner of the link itself. Plain chown would follow the link and give MINE.DAT away
  // instead.
  ASSERT_EQ(::lchown("ZELTIK.DAT", 65534, 65534), 0);
  {
    // The variable is set around the run alone. Trusting the folder lets the menu file be read
    // through the link, so the program gets as far as the save, and it is the save that must be
    // refused.
    const test::EnvironmentVariable trust(os::kTrustVariable, std::filesystem::current_path().c_str());
    session.terminal.type_text("a");  // add a page: the book is written at once
    EXPECT_EQ(session.run(), 3);
  }
  EXPECT_EQ(
      session.terminal.console(),
      "3\nCould not open required file\nzeltik: ZELTIK.DAT is a link that belongs to another user, so it "
      "was not written; remove the link, or keep your menus in a folder of your own\n");
  EXPECT_EQ(test::read_file("MINE.DAT"), mine);
  // The save may neither write through the link nor put a new file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink("ZELTIK.DAT"));
}

// In a shared folder another user has put there a file that carries
// commands: it is not used, and the message says whose it is and the way
// out. Nothing has run.
TEST_F(StartupTest, AnotherUsersCommandFileIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const char* name : {kRunConfigFile, "ZELTIK.DAT"}) {
    SCOPED_TRACE(name);
    // Each name gets its own session instead of the fixture's, so console text and recorded
    // commands start empty.
    test::Session planted;
    test::write_config(test::test_config());
    test::write_book(test::test_book(1), "ZELTIK.DAT");
    // Must come after the files are written. User 65534 is the one the message calls nobody.
    ASSERT_EQ(::chown(name, 65534, 65534), 0);
    // Would run the first choice if the menu came up; the empty command list and the absent batch
    // file below show that it did not.
    planted.terminal.type_text("1");
    EXPECT_EQ(planted.run(), 3);
    EXPECT_EQ(
        planted.terminal.console(),
        std::string("3\nCould not open required file\nzeltik: ") + name + " in " + dos::current_directory() +
            " belongs to nobody, so it was not used: its commands would run as you; if you trust who may "
            "write it, make it yours or root's and writable by nobody else, or name its folder or group "
            "in ZELTIK_TRUST (see zeltik(1))\n");
    EXPECT_TRUE(planted.commands.lines.empty());
    EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
    EXPECT_TRUE(planted.terminal.restored());
  }
}

// A file the user's own but that anyone may write could hold anyone's
// commands by now.
TEST_F(StartupTest, ARunConfigurationAnyoneMayWriteIsNotUsed) {
  // The mode is changed after writing, and the owner stays the user, so the write permission for
  // everyone is the only reason left to refuse the file.
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  ::chmod(kRunConfigFile, 0666);
  EXPECT_EQ(session.run(), 3);
  // Looks for the start of the message only, as far as the cause; the advice after it is not
  // compared.
  EXPECT_NE(
      session.terminal.console().find("zeltik: ZK-RUN.CFG in " + dos::current_directory() +
                                      " belongs to you but may be written by anyone, so it was not used"),
      std::string::npos)
      << session.terminal.console();
}

// Another user's old menu file would be converted into the user's own new
// files: it is passed over, as if it were not there.
TEST_F(StartupTest, AnotherUsersOldConfigurationIsNotConverted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  test::write_file("DEFAULT.DAT", "old");
  ASSERT_EQ(::chown("DEFAULT.DAT", 65534, 65534), 0);
  // False here means that there was no exit code at all. A program that ended with code 0 would
  // fail this check too.
  EXPECT_FALSE(session.run());
  // The same old file owned by the user makes start-up run CONVERT, as a later test shows; here
  // neither the command nor its notice may appear.
  EXPECT_TRUE(session.commands.lines.empty());
  EXPECT_EQ(session.terminal.console(), "");
}

// After the code and its text, one line says what went wrong and the way out.
TEST_F(StartupTest, ARunConfigurationThatIsNoFileIsNamedWithItsCause) {
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // A folder under the name of the file: it exists, so the message must not be the one for a
  // missing file.
  std::filesystem::create_directory(kRunConfigFile);
  EXPECT_EQ(session.run(), 3);
  EXPECT_EQ(session.terminal.console(), "3\nCould not open required file\nzeltik: ZK-RUN.CFG in " +
                                            dos::current_directory() +
                                            " cannot be read: it is not a plain file\n");
}

// A save that fails (here a file-size limit, which holds for root too)
// names the file, the folder and why, and leaves the old file.
TEST_F(StartupTest, AFailedSaveNamesTheFileAndTheCause) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // Kept to show afterwards that a failed save has not shortened or replaced the book.
  const std::string before = test::read_file("ZELTIK.DAT");
  session.terminal.type_text("a");  // add a page: the book is written at once
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the file-size limit sends SIGXFSZ, which by default kills the process. With the
  // signal ignored the write fails with an error instead, and the program can report it.
  const sighandler_t previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so that it can be raised again without special rights. The
  // files above are written first, because the limit holds for the test's own writing too.
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked only after the limit and the signal are put back, so that
  // nothing the checks write falls under the limit.
  const std::optional<int> code = session.run();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(session.terminal.console(),
            "3\nCould not open required file\nzeltik: ZELTIK.DAT could not be written in " +
                dos::current_directory() +
                ": it may be larger than the file size limit of 64 bytes (ulimit -f); "
                "the old file is unchanged\n");
  EXPECT_EQ(test::read_file("ZELTIK.DAT"), before);
}

TEST_F(StartupTest, AFolderThatMayNotBeWrittenIsSaidSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // Without write permission no file can be made or renamed in the folder, while those in it can
  // still be opened. The program therefore starts as usual and fails at the save.
  std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  session.terminal.type_text("a");
  const std::optional<int> code = session.run();
  // Given back before any check, so that a failed check cannot leave the folder locked.
  std::filesystem::permissions(".", std::filesystem::perms::owner_all);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(session.terminal.console(),
            "3\nCould not open required file\nzeltik: ZELTIK.DAT could not be written in " +
                dos::current_directory() +
                ": the folder may not be written (Permission denied); the old file is unchanged\n");
}

// Only the configuration is written; start-up must make the menu file itself and go on with it.
TEST_F(StartupTest, WithoutAMenuFileTheReturnMenuIsCreatedAndShown) {
  test::write_config(test::test_config());
  EXPECT_FALSE(session.run());
  MenuBook book;
  // The parser gives back something only when it finds a problem, so false means the new file can
  // be read. The assertion stops the test before it looks into a half-filled book.
  ASSERT_FALSE(parse_menu_text(*dos::read_text("ZELTIK.DAT"), book));
  EXPECT_EQ(book.page_count, 1);
  // Names are padded to 30 characters, and an unused slot is 30 blanks; descriptions and paths are
  // not padded.
  EXPECT_EQ(book.page(1).slot(9).name.str(), "Return to Last Menu           ");
  EXPECT_EQ(book.page(1).slot(9).description, "Returns to Calling Menu Pages");
  EXPECT_EQ(book.page(1).slot(9).path, "%ZELTIK 1 1");
  EXPECT_EQ(book.page(1).slot(10).name.str(), "Return to Main Menu           ");
  EXPECT_EQ(book.page(1).slot(10).description, "Returns to the Original Menu Pages");
  EXPECT_EQ(book.page(1).slot(10).path, "%ZELTIK");
  EXPECT_EQ(book.page(1).slot(1).name.str(), std::string(30, ' '));
  // Written as DOS text.
  EXPECT_EQ(test::read_file("ZELTIK.DAT").substr(0, 4), "1\r\n\r");
  const ScreenImage& s = session.terminal.screen();
  EXPECT_EQ(row_text(s, 12, 44, 26), "9   Return to Last Menu   ");
  // The tenth choice is shown with 0, as its key is a single digit.
  EXPECT_EQ(row_text(s, 14, 44, 26), "0   Return to Main Menu   ");
}

TEST_F(StartupTest, AnOldBatchFileIsDeletedAtStart) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  test::write_file("DEFAULT.BAT", "ECHO OFF\r\n");
  // No keys are queued, so the deletion can only come from start-up itself.
  EXPECT_FALSE(session.run());
  EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
}

TEST_F(StartupTest, OldConfigurationIsConvertedOnEveryStart) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  test::write_file("DEFAULT.DAT", "old");
  EXPECT_FALSE(session.run());
  EXPECT_EQ(session.terminal.console(), "\n\nConverting Configuration files to new format!!\n");
  // Over the black screen of start-up, where black text could not be seen.
  EXPECT_EQ(session.terminal.shell_output_attr(), Attribute{0x07});
  // CONVERT is recorded once for this start.
  EXPECT_EQ(session.commands.lines, std::vector<std::string>{"CONVERT"});
  // Start-up leaves the old file in place, so it is still there to be found by the next start.
  EXPECT_EQ(test::read_file("DEFAULT.DAT"), "old");
  EXPECT_FALSE(session.terminal.in_shell_mode());
}

TEST_F(StartupTest, ArgumentsPickMenuPageAndChoiceWithPageLimitedToTheBook) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  test::write_book(test::test_book(2), "OFFICE.DAT");
  // The book has two pages, so page 3 becomes page 2, and choice 5 is marked on it.
  EXPECT_FALSE(session.run({"OFFICE", "3", "5"}));
  const ScreenImage& s = session.terminal.screen();
  EXPECT_EQ(row_text(s, 3, 63, 15), " Menu 2  OF 2  ");
  // The literal is split because a hex escape takes in every hex digit after it: "\x10" directly
  // followed by 5 would be read as one number, 0x105.
  EXPECT_EQ(row_text(s, 14, 2, 26),
            "-\x10"
            "5   Page 2 choice 5     ");
}

TEST_F(StartupTest, MalformedMenuFileIsRefusedAndLeftAlone) {
  test::write_config(test::test_config());
  test::write_file("ZELTIK.DAT", "1\r\nPage\r\n" + std::string(31, 'n') + "\r\n");
  const std::string before = test::read_file("ZELTIK.DAT");
  EXPECT_EQ(session.run(), 3);
  EXPECT_EQ(session.terminal.console(),
            "3\nCould not open required file\nzeltik: ZELTIK.DAT, line 3: the choice name is longer than 30 "
            "characters; mend that line, or make the file anew from a menu text with zkmenu\n");
  EXPECT_EQ(test::read_file("ZELTIK.DAT"), before);
  EXPECT_TRUE(session.terminal.restored());
}

TEST_F(StartupTest, AMenuFileQuotedInAnErrorSendsNoEscapeToTheTerminal) {
  test::write_config(test::test_config());
  // Control characters must be shown in caret form, ESC as ^[ and BEL as ^G, or the terminal would
  // obey them. The quotation stops after 20 characters of the file, counted before that change:
  // ten up to the first BEL and ten more up to ZWN.
  test::write_file("ZELTIK.DAT", "\x1B]2;owned\x07\x1B]52;c;ZWNobw==\x07\r\n");
  EXPECT_EQ(session.run(), 3);
  EXPECT_EQ(session.terminal.console(),
            "3\nCould not open required file\nzeltik: ZELTIK.DAT, line 1: the page count "
            "\"^[]2;owned^G^[]52;c;ZWN\" is not a number; mend that line, or make the file anew from a "
            "menu text with zkmenu\n");
  EXPECT_TRUE(session.terminal.restored());
}

TEST_F(StartupTest, TerminationSignalEndsWithoutWritingFiles) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  const std::string config = test::read_file("ZK-RUN.CFG");
  // Asked for before the run starts, so the program finds the request waiting.
  session.terminal.request_end();
  // 128 plus 15, the usual exit code for an end by SIGTERM.
  EXPECT_EQ(session.run(), 143);
  EXPECT_TRUE(session.terminal.restored());
  EXPECT_EQ(test::read_file("ZK-RUN.CFG"), config);
}

TEST_F(StartupTest, OtherKeysDoNothing) {
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // None of these is a choice on the page, and F10 is not one either.
  session.terminal.type_text("xyz!A");
  session.terminal.type_key(keys::kF10);
  EXPECT_FALSE(session.run());
  // The marker is still at the first choice: choices stand two rows apart, from row 6 for the
  // first to row 14 for the fifth.
  EXPECT_EQ(row_text(session.terminal.screen(), 6, 2, 2), "-\x10");
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

// An interrupt throws away the keys the program pushed for itself but does not end it. The first
// half reads the keyboard directly, the second runs the whole program.
TEST(CtrlBreak, DropsThePushedKeysAndTheProgramGoesOn) {
  test::Session session;
  Keyboard& keyboard = session.platform.keyboard;
  keyboard.push_keys("ab");
  session.terminal.interrupt();
  session.terminal.type_text("x");
  // If the pushed keys had been kept, this would read a.
  EXPECT_EQ(keyboard.read_key(), keys::key_for_char('x'));

  test::Session running;
  test::write_config(test::test_config());
  test::write_book(test::test_book(1), "ZELTIK.DAT");
  // Both ways are tried, the interrupt itself and Ctrl+C arriving as an ordinary key.
  running.terminal.interrupt();
  running.terminal.type_key(keys::ctrl_key('c'));
  EXPECT_FALSE(running.run());  // still waiting for keys: not ended
}

}  // namespace
}  // namespace zk
