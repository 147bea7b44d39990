#include "interpreter/utility_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "interpreter/batch_translator.h"
#include "interpreter/command_shell.h"
#include "platform/base/text_format.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Every regular file under the current directory with its bytes.
std::map<std::string, std::string> files_here() {
  // The names are relative, such as sub/inner.txt. Directories leave no entry, so a test that
  // cares about an empty folder has to ask for it separately.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(".").string()] = test::read_file(entry.path());
  }
  return files;
}

// The local moment of a date and time.
std::time_t local_moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // The tm structure counts years from 1900 and months from zero: December 1991 goes in as 91 and
  // 11.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime find out whether summer time applies. A fixed zero would put
  // moments in summer an hour off in zones that have it.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// The system as the commands meet it: a console with scripted answers
// that keeps what is written, a clock that records what it is set to (and
// refuses when told to), and the real directories of a temporary folder.
class UtilityCommands : public testing::Test {
 protected:
  int run(const std::string& line) {
    const batch::UtilityServices services{
        .console = {.read_line = [this]() -> std::optional<std::string> {
                      if (answers.empty()) return std::nullopt;
                      std::string answer = answers.front();
                      answers.pop_front();
                      return answer;
                    },
                    .wait_for_key = [this] { ++keys_waited; },
                    .write = [this](std::string_view text) { out += text; },
                    .write_error = [this](std::string_view text) { err += text; },
                    .interactive = interactive,
                    .shows_progress = shows_progress},
        .clock = {.now = [this] { return now; },
                  .set =
                      [this](std::time_t moment) {
                        if (clock_refusal == 0) set_to.push_back(moment);
                        return clock_refusal;
                      }},
        .directories = *directories,
        .shell = shell,
        .steady_clock = [this] { return steady_clock(); },
    };
    return batch::run_utility_command(batch::words_of(line), services);
  }

  test::TempDir dir;
  PosixDirectoryReader posix_directories;
  DirectoryReader* directories = &posix_directories;
  std::deque<std::string> answers;
  bool interactive = false;
  int keys_waited = 0;
  bool shows_progress = false;
  // Milliseconds; a copy sees no time pass unless a test says otherwise.
  std::function<long long()> steady_clock = [] { return 0LL; };
  std::string out;
  std::string err;
  std::time_t now = local_moment(1991, 12, 24, 8, 30, 15);
  int clock_refusal = 0;
  std::vector<std::time_t> set_to;
  std::string shell = "/bin/false";
};

// A folder with a long name, a directory with a long name, a subdirectory
// and a few short names.
void make_copy_folder() {
  // The long names are there for their 8.3 forms: LONGFI~1.TXT stands for long file name.txt and
  // DESTDI~1 for Dest Dir. The file b.dat has old contents, so overwriting it can be told from
  // leaving it alone.
  test::write_file("readme.txt", "read me");
  test::write_file("long file name.txt", "long");
  test::write_file("b.dat", "old b");
  fs::create_directory("Dest Dir");
  fs::create_directory("sub");
  test::write_file("sub/inner.txt", "inner");
}

TEST_F(UtilityCommands, CopyCases) {
  struct Case {
    std::string line;
    // Empty for a refusal, which then has to leave the folder exactly as it was.
    std::map<std::string, std::string> changed;  // the files written, with their new bytes
    std::string out;
    std::string err;
    int status;
  };
  const std::string one = "        1 file(s) copied\n";
  // A refusal met while copying still reports a count of zero, whereas a command line that cannot
  // be read, such as one with a wrong switch, prints no count at all.
  const std::string none = "        0 file(s) copied\n";
  // An unquoted Dest Dir is two words, which makes Dir a third parameter. With no destination the
  // current folder is meant, so readme.txt would land on itself, and sub\..\readme.txt is
  // recognised as the same file under another spelling. An existing name is found in either case,
  // but a new name keeps the case typed, as in R.TXT.
  const Case cases[] = {
      {"COPY readme.txt copy.txt", {{"copy.txt", "read me"}}, one, "", 0},
      {"copy readme.txt b.dat", {{"b.dat", "read me"}}, one, "", 0},
      {"COPY readme.txt sub", {{"sub/readme.txt", "read me"}}, one, "", 0},
      {"COPY readme.txt sub\\", {{"sub/readme.txt", "read me"}}, one, "", 0},
      {"COPY sub\\inner.txt", {{"inner.txt", "inner"}}, one, "", 0},
      {"COPY readme.txt Dest Dir", {}, "", "Too many parameters - Dir\n", 1},
      {"COPY LONGFI~1.TXT DESTDI~1", {{"Dest Dir/long file name.txt", "long"}}, one, "", 0},
      {"COPY README.TXT DESTDI~1\\R.TXT", {{"Dest Dir/R.TXT", "read me"}}, one, "", 0},
      {"COPY sub DESTDI~1", {{"Dest Dir/inner.txt", "inner"}}, "sub/inner.txt\n" + one, "", 0},
      {"COPY readme.txt /B /V", {}, none, "File cannot be copied onto itself\n", 1},
      {"COPY readme.txt .", {}, none, "File cannot be copied onto itself\n", 1},
      {"COPY sub\\..\\readme.txt README.TXT", {}, none, "File cannot be copied onto itself\n", 1},
      {"COPY nothing.txt sub", {}, none, "File not found - nothing.txt\n", 1},
      {"COPY *.XYZ sub", {}, none, "File not found - *.XYZ\n", 1},
      {"COPY readme.txt nowhere\\r.txt", {}, none, "Path not found - nowhere\\r.txt\n", 1},
      {"COPY *.TXT b.dat", {}, none, "Several files cannot be copied onto the one file b.dat\n", 1},
      {"COPY readme.txt *.BAK",
       {},
       none,
       "Wildcards in the destination are not available on this system - *.BAK\n",
       1},
      {"COPY /A readme.txt x.txt", {}, "", "Invalid switch - /A\n", 1},
      {"COPY a b c", {}, "", "Too many parameters - c\n", 1},
      {"COPY", {}, "", "Required parameter missing\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh folder for each case, so that a file written by one case cannot satisfy or spoil the
    // next.
    test::TempDir folder;
    make_copy_folder();
    std::map<std::string, std::string> expected = files_here();
    // The expected state is the folder before the run with the changes laid over it. The
    // comparison at the end thus also catches stray files and altered sources.
    for (const auto& [name, bytes] : c.changed) expected[name] = bytes;
    out.clear();
    err.clear();
    EXPECT_EQ(run(c.line), c.status);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(files_here(), expected);
  }
}

// An absolute DOS path with its drive letter, its backslashes and a
// directory found by its 8.3 name.
TEST_F(UtilityCommands, CopyTakesAbsoluteDosPaths) {
  make_copy_folder();
  std::string here = fs::current_path().string();
  // The command gets the host's path with backslashes throughout, for instance \tmp\x behind the
  // C: for /tmp/x.
  std::replace(here.begin(), here.end(), '/', '\\');
  EXPECT_EQ(run("COPY C:" + here + "\\SUB\\INNER.TXT C:" + here + "\\DESTDI~1"), 0);
  // The source was typed as INNER.TXT, yet the copy carries the name the file has on disk.
  EXPECT_EQ(test::read_file("Dest Dir/inner.txt"), "inner");
}

// Every file the wildcards match is copied and named; directories are not.
TEST_F(UtilityCommands, CopyWithWildcards) {
  make_copy_folder();
  // This directory matches *.TXT by name and so tests that the match is limited to files.
  fs::create_directory("folder.txt");
  test::write_file("notes.TXT", "notes");
  EXPECT_EQ(run("COPY *.TXT DESTDI~1"), 0);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  // Three names and the line with the count.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "        3 file(s) copied");
  lines.pop_back();
  // A directory is read in no fixed order, so the names are sorted before the comparison. The
  // count is taken off first because it has to be the last line.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"long file name.txt", "notes.TXT", "readme.txt"}));
  EXPECT_EQ(test::read_file("Dest Dir/notes.TXT"), "notes");
  EXPECT_EQ(test::read_file("Dest Dir/readme.txt"), "read me");
  EXPECT_EQ(test::read_file("Dest Dir/long file name.txt"), "long");
  EXPECT_FALSE(fs::exists("Dest Dir/folder.txt"));
  EXPECT_EQ(err, "");
}

TEST_F(UtilityCommands, CopyIntoAFolderWithoutWritePermissionIsRefused) {
  // Permission bits do not stop root, so the refusal this test waits for would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any folder";
  make_copy_folder();
  fs::create_directory("locked");
  // Read and execute stay, so the folder can still be listed and entered and writing is the one
  // thing denied.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(run("COPY readme.txt locked"), 1);
  // Given back before the checks, so that the folder can be cleared away even if a file got into
  // it after all.
  fs::permissions("locked", fs::perms::owner_all);
  EXPECT_EQ(err, "Access denied - the folder locked cannot be written to\n");
  EXPECT_EQ(out, "        0 file(s) copied\n");
  EXPECT_TRUE(fs::is_empty("locked"));
}

// A write the system stops half-way (here at the file size limit, which
// holds for root too) leaves neither a part of the file nor a temporary
// file, and an old destination keeps its bytes.
TEST_F(UtilityCommands, AFailedWriteLeavesNothingBehind) {
  test::write_file("big.dat", std::string(64 * 1024, 'x'));
  test::write_file("old.dat", "old");
  fs::create_directory("into");
  const std::map<std::string, std::string> before = files_here();
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default this signal ends the process when a file grows past the limit. Ignored, it lets the
  // write fail with EFBIG instead, which is the File too large in the messages.
  const sighandler_t previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The file has 65536 bytes, so the write breaks off after a part of it. Only the soft limit is
  // lowered, because a process may raise that again up to its hard limit without special rights.
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const int new_file = run("COPY big.dat into");
  const int old_file = run("COPY big.dat old.dat");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  // The results are kept in variables and checked here, after the limit and the signal are
  // restored, since both hold for the whole process and so for the test's own output too.
  EXPECT_EQ(new_file, 1);
  EXPECT_EQ(old_file, 1);
  EXPECT_EQ(err,
            "Cannot write into/big.dat: File too large; it is unchanged\n"
            "Cannot write old.dat: File too large; it is unchanged\n");
  EXPECT_EQ(files_here(), before);
  EXPECT_TRUE(fs::is_empty("into"));
}

// The file size limit's signal, at its default as a command finds it, does
// not kill the copy: the write fails and COPY says why, as above.
TEST_F(UtilityCommands, TheFileSizeLimitEndsACopyWithItsReason) {
  test::write_file("big.dat", std::string(64 * 1024, 'x'));
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const int status = run("COPY big.dat new.dat");
        std::fputs(err.c_str(), stderr);
        std::_Exit(status);
      },
      testing::ExitedWithCode(1), "Cannot write new\\.dat: File too large; it is unchanged");
  EXPECT_FALSE(fs::exists("new.dat"));
}

// Names may hold escape sequences (a title or a clipboard write, here);
// the names COPY shows show them as text.
TEST_F(UtilityCommands, CopyShowsTheControlCharactersOfNamesVisibly) {
  test::write_file("\x1b]2;owned\x07.txt", "title");
  test::write_file("\x1b]52;c;aGk=\x07", "clipboard");
  test::write_file("caf\xc3\xa9\xc2\x9b.txt", "c1");
  fs::create_directory("into");
  EXPECT_EQ(run("COPY *.* into"), 0);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"        3 file(s) copied", "^[]2;owned^G.txt", "^[]52;c;aGk=^G",
                                             "caf\xc3\xa9\\x9B.txt"}));
  EXPECT_EQ(test::read_file("into/\x1b]2;owned\x07.txt"), "title");

  out.clear();
  EXPECT_EQ(run("COPY \x1b]2;x\x07 into"), 1);
  EXPECT_EQ(err, "File not found - ^[]2;x^G\n");
}

// A file of some megabytes, so a copy takes several pieces.
constexpr std::size_t kPiecesFileSize = 20 << 20;

// A copy that takes more than a second shows how far it is on one line,
// rewritten in place, and wipes it at the end; a quick copy shows nothing.
TEST_F(UtilityCommands, ALongCopyShowsItsProgress) {
  test::write_file("big.dat", std::string(kPiecesFileSize, 'b'));
  shows_progress = true;
  EXPECT_EQ(run("COPY big.dat quick.dat"), 0);
  EXPECT_EQ(out, "        1 file(s) copied\n");

  long long now = 0;
  steady_clock = [&now] { return now += 600; };
  out.clear();
  EXPECT_EQ(run("COPY big.dat slow.dat"), 0);
  const std::string last = "\r20971520 of 20971520 bytes copied (100%)";
  const std::string wipe = "\r" + std::string(last.size() - 1, ' ') + "\r";
  EXPECT_TRUE(out.starts_with("\r") && out.find(" bytes copied (") != std::string::npos) << out;
  EXPECT_TRUE(out.ends_with(last + wipe + "        1 file(s) copied\n")) << out;
  EXPECT_TRUE(test::read_file("slow.dat") == test::read_file("big.dat"));

  // Not on a terminal: no progress line.
  shows_progress = false;
  out.clear();
  EXPECT_EQ(run("COPY big.dat plain.dat"), 0);
  EXPECT_EQ(out, "        1 file(s) copied\n");
}

// Ctrl-C (here raised while the copy runs, once its first piece is done)
// stops the copy: an old destination keeps its bytes, a new one is not
// made, no part of the copy is left, and no later file is copied.
TEST_F(UtilityCommands, CtrlCStopsACopyAndLeavesTheDestinationAsItWas) {
  test::write_file("big.dat", std::string(kPiecesFileSize, 'b'));
  test::write_file("old.dat", "old");
  // Two files: whichever comes first is stopped, the other is not begun.
  fs::create_directory("many");
  test::write_file("many/big1.dat", std::string(kPiecesFileSize, '1'));
  test::write_file("many/big2.dat", std::string(kPiecesFileSize, '2'));
  struct Case {
    std::string line;
    std::string err;  // a pattern
  };
  const Case cases[] = {
      {"COPY big.dat old.dat", "Copy interrupted; old\\.dat is unchanged\n"},
      {"COPY big.dat new.dat", "Copy interrupted; new\\.dat is unchanged\n"},
      {"COPY many\\*.DAT .", "Copy interrupted; big[12]\\.dat is unchanged\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::map<std::string, std::string> before = files_here();
    shows_progress = true;
    int calls = 0;
    steady_clock = [&calls] {
      if (++calls == 2) ::raise(SIGINT);
      return 0LL;
    };
    err.clear();
    out.clear();
    EXPECT_EQ(run(c.line), 130);
    EXPECT_THAT(err, testing::MatchesRegex(c.err));
    EXPECT_TRUE(out.ends_with("        0 file(s) copied\n")) << out;
    EXPECT_TRUE(files_here() == before) << "the files changed";
  }
  // Ctrl-C is back at its own handling afterwards.
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Another user's link to a folder is refused as their link to a file is;
// the folder it points to stays empty, the file unchanged.
TEST_F(UtilityCommands, AnotherUsersLinkToAFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
  make_copy_folder();
  fs::create_directory("theirs");
  ASSERT_EQ(::chown("theirs", 65534, 65534), 0);
  fs::create_symlink("theirs", "folder link");
  test::write_file("private.txt", "mine");
  fs::create_symlink("private.txt", "file link");
  fs::create_symlink("sub", "own link");
  for (const char* link : {"folder link", "file link"}) ASSERT_EQ(::lchown(link, 65534, 65534), 0);
  struct Case {
    std::string line;
    std::string err;
  };
  const Case cases[] = {
      {"COPY readme.txt FOLDER~1", "folder link is a link of another user; nothing was written\n"},
      {"COPY readme.txt FOLDER~1\\new.txt", "folder link is a link of another user; nothing was written\n"},
      {"COPY sub FOLDER~1", "folder link is a link of another user; nothing was written\n"},
      {"COPY readme.txt FILELI~1", "file link is a link of another user; nothing was written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    err.clear();
    EXPECT_EQ(run(c.line), 1);
    EXPECT_EQ(err, c.err);
    EXPECT_TRUE(fs::is_empty("theirs"));
    EXPECT_EQ(test::read_file("private.txt"), "mine");
  }
  // The user's own link is followed.
  EXPECT_EQ(run("COPY readme.txt OWNLIN~1"), 0);
  EXPECT_EQ(test::read_file("sub/readme.txt"), "read me");
}

// A copy killed where the file system cannot keep its bytes nameless
// leaves a temporary file of the program's in the destination folder; the
// next copy into that folder removes it, and only such leftovers of the
// user's whose writer is gone.
TEST_F(UtilityCommands, ACopyRemovesTheLeftoversOfAKilledCopyInItsFolder) {
  make_copy_folder();
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  fs::create_directory("into");
  const std::string dead = "into/.zk-tmp-" + std::to_string(gone) + "-0badc0de";
  const std::string living = "into/.zk-tmp-" + std::to_string(::getpid()) + "-0badc0de";
  const std::string theirs = "into/.zk-tmp-" + std::to_string(gone) + "-00065534";
  test::write_file(dead, "half a copy");
  test::write_file(living, "being written");
  test::write_file(theirs, "another user's");
  test::write_file("into/.zk-notes", "kept");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(run("COPY readme.txt into"), 0);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(living));
  EXPECT_EQ(fs::exists(theirs), ::geteuid() == 0);
  EXPECT_TRUE(fs::exists("into/.zk-notes"));
  EXPECT_EQ(test::read_file("into/readme.txt"), "read me");
}

// The copy-file dialog closes the command screen at once: a refusal waits
// for a key where someone is there to press it; a copy does not. The key is
// any key, not a line.
TEST_F(UtilityCommands, ACopyRefusalWaitsForAKeyAtATerminal) {
  make_copy_folder();
  interactive = true;
  answers = {"left over"};
  EXPECT_EQ(run("COPY nothing.txt"), 1);
  EXPECT_EQ(out, "        0 file(s) copied\nPress any key to continue...\n");
  EXPECT_EQ(keys_waited, 1);
  out.clear();
  EXPECT_EQ(run("COPY readme.txt x.txt"), 0);
  EXPECT_EQ(out, "        1 file(s) copied\n");
  EXPECT_EQ(keys_waited, 1);
  EXPECT_EQ(answers.size(), 1u);
}

TEST(ClockValues, TimesAsTheClockHoldsThem) {
  struct Case {
    std::string text;
    std::optional<std::array<int, 3>> time;
  };
  // The seconds may be left out and count as zero, and a part may have a single digit, so 9:05 is
  // 9, 5, 0. Empty braces mean a refusal: 24 hours, 60 minutes or 60 seconds are already too many,
  // and an hour alone is too little.
  const Case cases[] = {
      {"13:45:00", {{13, 45, 0}}},
      {"9:05", {{9, 5, 0}}},
      {"23:59:59", {{23, 59, 59}}},
      {"0:0:7", {{0, 0, 7}}},
      {"24:00:00", {}},
      {"12:60", {}},
      {"12:00:60", {}},
      {"12", {}},
      {"123:00", {}},
      {"12:00:00:00", {}},
      {"12:", {}},
      {"", {}},
      {"ab:cd", {}},
      {"12.30", {}},
      {"-1:00", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<batch::TimeOfDay> time = batch::parse_time(c.text);
    // Compared first, because the values are read below and must exist on both sides. A failed
    // ASSERT ends the whole test, not just this case.
    ASSERT_EQ(time.has_value(), c.time.has_value());
    if (!time) continue;
    EXPECT_EQ((std::array<int, 3>{time->hour, time->minute, time->second}), *c.time);
  }
}

// Two-digit years 80 to 99 are 19xx and 00 to 79 are 20xx; DOS knew the
// years 1980 to 2099.
TEST(ClockValues, DatesAsTheCalendarHasThem) {
  struct Case {
    std::string text;
    std::optional<std::array<int, 3>> date;  // year, month, day
  };
  // The year 2000 is a leap year as a multiple of 400, while 02-29-23 means 2023 and has no such
  // day. A year has two or four digits, so 199 is refused, and dashes, slashes and dots all
  // separate the parts.
  const Case cases[] = {
      {"12-24-91", {{1991, 12, 24}}},
      {"01-05-80", {{1980, 1, 5}}},
      {"1-5-99", {{1999, 1, 5}}},
      {"01-05-00", {{2000, 1, 5}}},
      {"01-05-79", {{2079, 1, 5}}},
      {"12/24/1991", {{1991, 12, 24}}},
      {"12.24.2024", {{2024, 12, 24}}},
      {"02-29-2000", {{2000, 2, 29}}},
      {"02-29-96", {{1996, 2, 29}}},
      {"02-29-1900", {}},
      {"02-29-23", {}},
      {"02-30-92", {}},
      {"04-31-92", {}},
      {"13-01-92", {}},
      {"00-10-92", {}},
      {"12-00-92", {}},
      {"12-32-92", {}},
      {"12-24-1979", {}},
      {"12-24-2100", {}},
      {"12-24-199", {}},
      {"12-24", {}},
      {"12-24-91-1", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<batch::CalendarDate> date = batch::parse_date(c.text);
    ASSERT_EQ(date.has_value(), c.date.has_value());
    if (!date) continue;
    // The text has the month first, but the values are compared as year, month and day.
    EXPECT_EQ((std::array<int, 3>{date->year, date->month, date->day}), *c.date);
  }
}

// The clock is 24 December 1991, 08:30:15; setting it is only recorded.
TEST_F(UtilityCommands, TimeAndDateDialogues) {
  struct Case {
    std::string line;
    std::deque<std::string> answers;
    std::vector<std::time_t> set_to;
    std::string out;
  };
  // Setting the time keeps the date and setting the date keeps the time: DATE 12-25-91 gives
  // 08:30:15 on the new day. A wrong argument leads to the question without the line for the
  // current value. Spaces around an answer are dropped, and a blank answer leaves the clock alone.
  const Case cases[] = {
      {"TIME 13:45:00", {}, {local_moment(1991, 12, 24, 13, 45, 0)}, ""},
      {"time 7:05", {}, {local_moment(1991, 12, 24, 7, 5, 0)}, ""},
      {"DATE 12-25-91", {}, {local_moment(1991, 12, 25, 8, 30, 15)}, ""},
      {"date 03-01-2001", {}, {local_moment(2001, 3, 1, 8, 30, 15)}, ""},
      {"TIME 24:00:00", {"10:00"}, {local_moment(1991, 12, 24, 10, 0, 0)}, "Invalid time\nEnter new time: "},
      {"DATE 02-30-92",
       {"13-01-92", " 02-29-92 "},
       {local_moment(1992, 2, 29, 8, 30, 15)},
       "Invalid date\nEnter new date (mm-dd-yy): Invalid date\nEnter new date (mm-dd-yy): "},
      {"TIME", {""}, {}, "Current time is 08:30:15\nEnter new time: "},
      {"TIME", {"x", "  "}, {}, "Current time is 08:30:15\nEnter new time: Invalid time\nEnter new time: "},
      {"DATE", {}, {}, "Current date is Tue 12-24-1991\nEnter new date (mm-dd-yy): \n"},
      {"DATE 99-99-99", {}, {}, "Invalid date\nEnter new date (mm-dd-yy): \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    answers = c.answers;
    out.clear();
    set_to.clear();
    // The status is zero in each case, also when the dialogue ends without setting anything.
    EXPECT_EQ(run(c.line), 0);
    EXPECT_EQ(set_to, c.set_to);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, "");
    // An answer left over would mean that the dialogue stopped asking too early.
    EXPECT_TRUE(answers.empty());
  }
}

// The time and date dialogs close the command screen at once, so the
// system's refusal waits for Enter at a terminal.
TEST_F(UtilityCommands, AClockTheSystemWillNotSetIsReported) {
  clock_refusal = EPERM;
  interactive = true;
  answers = {""};
  EXPECT_EQ(run("TIME 10:00"), 1);
  EXPECT_EQ(err, "The system refused to set the time: Operation not permitted.\n");
  EXPECT_EQ(out, "Press any key to continue...\n");
  EXPECT_EQ(keys_waited, 1);
  EXPECT_EQ(answers, std::deque<std::string>{""});

  interactive = false;
  out.clear();
  err.clear();
  answers = {"12-24-91"};
  EXPECT_EQ(run("DATE"), 1);
  EXPECT_EQ(err, "The system refused to set the date: Operation not permitted.\n");
  EXPECT_EQ(out, "Current date is Tue 12-24-1991\nEnter new date (mm-dd-yy): ");
  EXPECT_TRUE(set_to.empty());
}

// Reports the space of the disk it is asked for, by fixed numbers, and
// which directory that was.
class FixedSpaceReader final : public DirectoryReader {
 public:
  // Searches and labels go to the real reader, so the paths in the commands are still looked up in
  // the temporary folder.
  std::unique_ptr<DirectorySearch> search(std::string_view file_spec) override {
    return real.search(file_spec);
  }
  std::optional<std::string> volume_label(std::string_view file_spec) override {
    return real.volume_label(file_spec);
  }
  std::optional<DiskSpace> disk_space(std::string_view directory) override {
    // Copied into a string, because the view need not outlive the call.
    asked.emplace_back(directory);
    return DiskSpace{.free_bytes = 1234567, .total_bytes = 21309440};
  }
  PosixDirectoryReader real;
  std::vector<std::string> asked;
};

TEST_F(UtilityCommands, CheckDiskShowsTheSpaceOfTheDiskAsked) {
  make_copy_folder();
  FixedSpaceReader fixed;
  directories = &fixed;
  struct Case {
    std::string line;
    std::string directory;  // as the space is asked for
  };
  const Case cases[] = {
      {"CHKDSK", "./"},
      {"chkdsk C:", "./"},
      {"CHKDSK sub", "./sub"},
      {"CHKDSK C:DESTDI~1\\", "./Dest Dir"},
      {"CHKDSK sub\\INNER.TXT", "./sub/"},
      {"CHKDSK /", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    out.clear();
    fixed.asked.clear();
    EXPECT_EQ(run(c.line), 0);
    // Each number is set to the right in twelve columns: 21309440 has eight digits and gets four
    // spaces, 1234567 has seven and gets five.
    EXPECT_EQ(out,
              "\n"
              "    21309440 bytes total disk space\n"
              "     1234567 bytes available on disk\n");
    // Comparing the whole list also makes sure that the space is asked for once.
    EXPECT_EQ(fixed.asked, std::vector<std::string>{c.directory});
  }
  EXPECT_EQ(err, "");
}

TEST_F(UtilityCommands, CheckDiskRefusals) {
  struct Case {
    std::string line;
    std::string err;
  };
  const Case cases[] = {
      {"CHKDSK nowhere", "Path not found - nowhere\n"},
      {"CHKDSK C:\\NO\\SUCH", "Path not found - C:\\NO\\SUCH\n"},
      {"CHKDSK C: /F", "Invalid switch - /F\n"},
      {"CHKDSK A: B:", "Too many parameters - B:\n"},
      {"CHKDSK \x1B]2;owned\x07", "Path not found - ^[]2;owned^G\n"},
      {"CHKDSK A: \x1B[2J", "Too many parameters - ^[[2J\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    err.clear();
    EXPECT_EQ(run(c.line), 1);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(out, "");
  }
}

// The real disk: the numbers are those of the file system that holds the
// folder, in columns of twelve.
TEST_F(UtilityCommands, CheckDiskReadsTheRealDisk) {
  EXPECT_EQ(run("CHKDSK"), 0);
  const std::optional<DiskSpace> space = posix_directories.disk_space(".");
  ASSERT_TRUE(space);
  const std::string total =
      format("%12llu bytes total disk space\n", static_cast<unsigned long long>(space->total_bytes));
  // The total is compared exactly, with one character more for the empty line before it. The free
  // space is left out because other programs may change it between the two readings.
  EXPECT_EQ(out.substr(0, 1 + total.size()), "\n" + total);
  EXPECT_TRUE(out.ends_with(" bytes available on disk\n")) << out;
}

TEST_F(UtilityCommands, FormatAndDiskCopyTouchNothing) {
  make_copy_folder();
  const std::map<std::string, std::string> before = files_here();
  // Works here as a witness: a disk_space call made by these commands would leave an entry in
  // asked.
  FixedSpaceReader watched;
  directories = &watched;
  // The parameters play no part, since FORMAT gives the same message with them and without.
  EXPECT_EQ(run("FORMAT A: /t:80 /N:18"), 1);
  EXPECT_EQ(run("diskcopy A: B: "), 1);
  EXPECT_EQ(run("FORMAT"), 1);
  EXPECT_EQ(err,
            "FORMAT is not available on this system; no disk was touched.\n"
            "DISKCOPY is not available on this system; no disk was touched.\n"
            "FORMAT is not available on this system; no disk was touched.\n");
  EXPECT_EQ(out, "");
  EXPECT_TRUE(watched.asked.empty());
  EXPECT_EQ(files_here(), before);
}

// COMMAND starts the shell and waits for it; here the shell is a script
// that leaves a mark and ends as EXIT 3 would.
TEST_F(UtilityCommands, CommandRunsTheShellAndWaits) {
  // The mark is written under a relative name, so the shell has to start in the current directory.
  test::write_file("shell.sh", "#!/bin/sh\necho ran > MARK.TXT\nexit 3\n");
  fs::permissions("shell.sh", fs::perms::owner_all);
  shell = (dir.path() / "shell.sh").string();
  // The status is the shell's own. Reading the mark right after the call works only if the command
  // waited for the script to end.
  EXPECT_EQ(run("command"), 3);
  EXPECT_EQ(test::read_file("MARK.TXT"), "ran\n");

  EXPECT_EQ(run("COMMAND /C DIR"), 1);
  EXPECT_EQ(err, "Invalid switch - /C\n");
  // No file has this name, so starting the shell fails; 127 is the status shells themselves use
  // for a command that cannot be found.
  shell = (dir.path() / "missing").string();
  err.clear();
  EXPECT_EQ(run("COMMAND"), 127);
  EXPECT_EQ(err, "Cannot start the shell " + shell + ": No such file or directory\n");
}

// The user number is the third field and the shell the last. The broken line is passed over, bob's
// empty shell counts as none, and carl's line works without a line feed at the end. The numbers
// 100, 1000 and 10010 share their first digits, so the whole field has to match.
TEST(CommandShell, TheLoginShellIsTheUsersLineOfThePasswordFile) {
  const std::string passwd =
      "root:x:0:0:root:/root:/bin/bash\n"
      "broken line\n"
      "ann:x:1000:1000:Ann,,,:/home/ann:/usr/bin/fish\n"
      "bob:x:1001:1001::/home/bob:\n"
      "carl:x:10010:10010::/home/carl:/bin/zsh";
  EXPECT_EQ(batch::shell_in_password_file(passwd, 0), "/bin/bash");
  EXPECT_EQ(batch::shell_in_password_file(passwd, 1000), "/usr/bin/fish");
  EXPECT_EQ(batch::shell_in_password_file(passwd, 10010), "/bin/zsh");
  EXPECT_EQ(batch::shell_in_password_file(passwd, 1001), std::nullopt);
  EXPECT_EQ(batch::shell_in_password_file(passwd, 100), std::nullopt);
}

TEST(CommandShell, TheFirstExecutableCandidateIsTaken) {
  test::TempDir dir;
  test::write_file("plain", "");
  test::write_file("shell", "#!/bin/sh\n");
  fs::permissions("shell", fs::perms::owner_all);
  const std::string here = dir.path().string();
  // The candidates before the last one fail for different reasons: empty, not absolute although
  // the file exists here, missing, not executable, and a directory, whose execute bit means
  // something else.
  EXPECT_EQ(
      batch::first_usable_shell({"", "shell", here + "/missing", here + "/plain", here, here + "/shell"}),
      here + "/shell");
  // With no usable candidate, or none at all, /bin/sh is the answer, so a caller gets a path in
  // any case.
  EXPECT_EQ(batch::first_usable_shell({"", "shell", here + "/plain"}), "/bin/sh");
  EXPECT_EQ(batch::first_usable_shell({}), "/bin/sh");
}

}  // namespace
}  // namespace zk
