#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/os/dos_files.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using dos::WriteResult;

// lstat reports on a link itself, not on its target. The mask drops the file type and keeps the
// permission, set-id and sticky bits; a missing name gives -1, which equals no mode.
int mode_of(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

// Counts direct children without "." and "..". Hidden names such as .zk-tmp-* do count, so a
// leftover temporary file shows.
int entries_in(const std::string& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// Sets the umask for the life of the object.
struct Umask {
  // The call returns the old mask, which is kept because the umask belongs to the whole process
  // and would otherwise leak into later tests.
  explicit Umask(mode_t mask) : saved(::umask(mask)) {}
  ~Umask() { ::umask(saved); }
  mode_t saved;
};

TEST(DosFiles, TextIsWrittenWithCrLfAndReadWithout) {
  test::TempDir dir;
  ASSERT_EQ(dos::write_text("A.TXT", "one\ntwo\n"), WriteResult::Written);
  EXPECT_EQ(test::read_file("A.TXT"), "one\r\ntwo\r\n");
  EXPECT_EQ(*dos::read_text("A.TXT"), "one\ntwo\n");
  EXPECT_FALSE(dos::read_text("MISSING.TXT"));
}

TEST(DosFiles, NewFilesTakeTheUmaskAndExistingOnesKeepTheirMode) {
  struct Case {
    mode_t umask;
    dos::WriteRules rules;
    int mode;
  };
  // The menu rows are 0666 less the umask: 0666 & ~022 = 0644, & ~077 = 0600, & ~002 = 0664. The
  // private and batch rows stay at 0600.
  const Case cases[] = {
      {022, dos::kMenuFileRules, 0644},    {077, dos::kMenuFileRules, 0600},
      {002, dos::kMenuFileRules, 0664},    {022, dos::kPrivateFileRules, 0600},
      {077, dos::kPrivateFileRules, 0600}, {022, dos::kBatchFileRules, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << ", new mode "
                                    << c.rules.new_file_mode);
    test::TempDir dir;
    const Umask umask(c.umask);
    ASSERT_EQ(dos::write_binary("NEW.DAT", "new", c.rules), WriteResult::Written);
    EXPECT_EQ(mode_of("NEW.DAT"), c.mode);
    // The umask cuts this file's mode too, so chmod, which ignores the umask, fixes it at 0640. No
    // row expects 0640 for a new file, so a write that reset the mode would show.
    test::write_file("OLD.DAT", "old");
    ::chmod("OLD.DAT", 0640);
    ASSERT_EQ(dos::write_binary("OLD.DAT", "replaced", c.rules), WriteResult::Written);
    EXPECT_EQ(test::read_file("OLD.DAT"), "replaced");
    EXPECT_EQ(mode_of("OLD.DAT"), 0640);
    EXPECT_EQ(entries_in("."), 2);  // no temporary file stays behind
  }
}

TEST(DosFiles, AFileReachedThroughTheUsersOwnLinkIsReplacedWhereItIs) {
  test::TempDir dir;
  fs::create_directory("shared");
  test::write_file("shared/MENU.DAT", "old");
  fs::create_symlink("shared/MENU.DAT", "ZELTIK.DAT");
  ASSERT_EQ(dos::write_text("ZELTIK.DAT", "new\n"), WriteResult::Written);
  EXPECT_TRUE(fs::is_symlink("ZELTIK.DAT"));
  EXPECT_EQ(test::read_file("shared/MENU.DAT"), "new\r\n");
  EXPECT_EQ(entries_in("shared"), 1);
}

// In a folder everyone may write, another user plants links at the names
// ZELTIK writes, pointing at a private file of the user.
TEST(DosFiles, LinksPlantedByAnotherUserAreNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
  test::TempDir dir;
  fs::create_directory("private");
  test::write_file("private/SECRET", "mine");
  fs::create_directory("shared");
  ::chmod("shared", 01777);
  for (const char* name : {"shared/ZELTIK.DAT", "shared/ZK-RUN.CFG", "shared/DEFAULT.BAT"}) {
    // The target is absolute because a relative one would be looked up from shared/, where the
    // link is.
    fs::create_symlink(fs::absolute("private/SECRET"), name);
    // lchown changes the owner of the link itself; chown would follow it and hand over SECRET.
    ASSERT_EQ(::lchown(name, 65534, 65534), 0);
  }
  EXPECT_EQ(dos::write_text("shared/ZELTIK.DAT", "menu\n", dos::kMenuFileRules), WriteResult::ForeignLink);
  EXPECT_EQ(dos::write_binary("shared/ZK-RUN.CFG", "cfg", dos::kPrivateFileRules), WriteResult::ForeignLink);
  EXPECT_TRUE(fs::is_symlink("shared/ZELTIK.DAT"));
  // DEFAULT.BAT replaces whatever link stands at its name with a file of its own.
  EXPECT_EQ(dos::write_text("shared/DEFAULT.BAT", "ECHO OFF\n", dos::kBatchFileRules), WriteResult::Written);
  EXPECT_FALSE(fs::is_symlink("shared/DEFAULT.BAT"));
  EXPECT_EQ(test::read_file("shared/DEFAULT.BAT"), "ECHO OFF\r\n");
  EXPECT_EQ(mode_of("shared/DEFAULT.BAT"), 0600);
  EXPECT_EQ(test::read_file("private/SECRET"), "mine");
}

// Runs the check as a throwaway user of the given group, in a child
// process, and gives its exit status: 0 when all went as it should.
int as_user(uid_t uid, gid_t gid, const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool became = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
    ::_exit(became ? (check() ? 0 : 1) : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct stat status_of(const std::string& name) {
  struct stat info {};
  ::lstat(name.c_str(), &info);
  return info;
}

// Another user leaves a file everyone may write, empty, at a name ZELTIK
// writes, keeping it open to read what the user writes into it.
struct PlantedFile {
  explicit PlantedFile(const std::string& name, mode_t mode = 0666) {
    test::write_file(name, "");
    ::chmod(name.c_str(), mode);
    static_cast<void>(::chown(name.c_str(), 65534, 65534));
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~PlantedFile() { ::close(fd); }
  off_t size() const {
    struct stat info {};
    ::fstat(fd, &info);
    return info.st_size;
  }
  int fd;
};

// The user's menus, run configuration and batch file in a folder that
// others share: a file another user left there is replaced by one of the
// user's with the mode of a new file, never written into.
TEST(DosFiles, AnotherUsersFileIsReplacedByANewFileOfTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of other users";
  constexpr uid_t kUser = 64123;
  constexpr gid_t kGroup = 64124;
  struct Case {
    const char* name;
    dos::WriteRules rules;
    int mode;  // with the umask 022
  };
  const Case cases[] = {
      {"ZELTIK.DAT", dos::kMenuFileRules, 0644},
      {"ZK-RUN.CFG", dos::kPrivateFileRules, 0600},
      {"DEFAULT.BAT", dos::kBatchFileRules, 0600},
  };
  const Umask umask(022);
  for (const mode_t folder_mode : {02775, 0777}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " in a folder of mode " << std::oct << folder_mode);
      test::TempDir dir;
      ::chmod(".", 0755);
      fs::create_directory("shared");
      ASSERT_EQ(::chown("shared", 0, kGroup), 0);
      ::chmod("shared", folder_mode);
      const std::string name = std::string("shared/") + c.name;
      const PlantedFile planted(name);
      ASSERT_EQ(
          as_user(kUser, kGroup,
                  [&] { return dos::write_binary(name, "typed answer", c.rules) == WriteResult::Written; }),
          0);
      EXPECT_EQ(test::read_file(name), "typed answer");
      EXPECT_EQ(status_of(name).st_uid, kUser);
      EXPECT_EQ(mode_of(name), c.mode);
      EXPECT_EQ(planted.size(), 0);
      EXPECT_EQ(entries_in("shared"), 1);
    }
  }
}

// In a sticky folder only its owner may replace a file: nothing is
// written, and the reason given says whose file it is, whether the user
// may write into it (0666) or not (0644).
TEST(DosFiles, AnotherUsersFileInAStickyFolderIsLeftAloneAndNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of other users";
  constexpr uid_t kUser = 64123;
  test::TempDir dir;
  ::chmod(".", 0755);
  fs::create_directory("shared");
  ::chmod("shared", 01777);
  ASSERT_EQ(::chdir("shared"), 0);
  for (const int mode : {0666, 0644})
    for (const char* name : {"ZELTIK.DAT", "ZK-RUN.CFG", "DEFAULT.BAT"}) {
      SCOPED_TRACE(testing::Message() << name << " of mode " << std::oct << mode);
      const PlantedFile planted(name, static_cast<mode_t>(mode));
      std::string reason;
      ASSERT_EQ(
          as_user(kUser, kUser,
                  [&] {
                    return dos::write_binary(name, "typed answer", dos::kBatchFileRules) ==
                               WriteResult::Failed &&
                           dos::write_failure_reason(name) ==
                               "it belongs to another user, " + std::string(::getpwuid(65534)->pw_name) +
                                   " (uid 65534), and in this folder only its owner may replace it; ask "
                                   "them to remove it, or keep your menus in a folder of your own";
                  }),
          0);
      EXPECT_EQ(status_of(name).st_uid, 65534u);
      EXPECT_EQ(mode_of(name), mode);
      EXPECT_EQ(planted.size(), 0);
    }
  EXPECT_EQ(entries_in("."), 3);  // no temporary file stays behind
}

TEST(DosFiles, TheBatchFileNeverFollowsEvenTheUsersOwnLink) {
  test::TempDir dir;
  test::write_file("NOTES", "keep");
  fs::create_symlink("NOTES", "DEFAULT.BAT");
  ASSERT_EQ(dos::write_text("DEFAULT.BAT", "ECHO OFF\n", dos::kBatchFileRules), WriteResult::Written);
  EXPECT_FALSE(fs::is_symlink("DEFAULT.BAT"));
  EXPECT_EQ(test::read_file("NOTES"), "keep");
}

TEST(DosFiles, AFileThatMayNotBeWrittenIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  test::TempDir dir;
  test::write_file("LOCKED.DAT", "keep");
  // The directory stays writable, so a rename over the file would still be possible; the file's
  // own mode has to stop the write.
  fs::permissions("LOCKED.DAT", fs::perms::owner_read);
  EXPECT_EQ(dos::write_text("LOCKED.DAT", "lost\n"), WriteResult::Failed);
  EXPECT_EQ(test::read_file("LOCKED.DAT"), "keep");
}

// Another user can plant a FIFO or a link to a device under a name the
// program reads: neither may block it or feed it without end.
TEST(DosFiles, OnlyRegularFilesAreRead) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo("ZELTIK.HLP", 0666), 0);
  fs::create_symlink("/dev/zero", "ZELTIK.DAT");
  fs::create_directory("SUB.DAT");
  for (const char* name : {"ZELTIK.HLP", "ZELTIK.DAT", "SUB.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(dos::can_open_for_reading(name));
    EXPECT_FALSE(dos::read_binary(name));
  }
}

TEST(DosFiles, AWriteIntoADirectoryThatCannotHoldItFails) {
  test::TempDir dir;
  EXPECT_EQ(dos::write_text("no-such-directory/FILE.DAT", "x\n"), WriteResult::Failed);
}

// A writer killed at any moment leaves the old or the new file, and at most
// a temporary file that the next start-up removes.
TEST(DosFiles, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  test::TempDir dir;
  const std::string old_bytes(300000, 'o'), new_bytes(300000, 'n');
  std::mt19937 random(20261221);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    test::write_file("ZELTIK.DAT", old_bytes);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child loops until it is killed and so never returns into the test runner.
      for (;;) static_cast<void>(dos::write_binary("ZELTIK.DAT", new_bytes));
    }
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string now = test::read_file("ZELTIK.DAT");
    EXPECT_TRUE(now == old_bytes || now == new_bytes);
    // waitpid has already reaped the writer. Until then its pid would still exist, and its
    // temporary file could pass for one in use.
    dos::remove_stale_temporary_files();
    EXPECT_EQ(entries_in("."), 1);
  }
}

TEST(DosFiles, StartUpRemovesOnlyTheUsersTemporaryFilesWhoseWriterIsGone) {
  test::TempDir dir;
  // Once reaped, the child's pid names no running process, which makes it a fit owner for the
  // stale file.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".zk-tmp-" + std::to_string(gone) + "-0000abcd";
  const std::string live = ".zk-tmp-" + std::to_string(::getpid()) + "-0000abcd";
  // The last two names carry no pid: one has the prefix without a number, the other is unrelated,
  // and both must survive.
  for (const std::string& name : {stale, live, std::string(".zk-tmp-XXXXXX"), std::string("NOTES")}) {
    test::write_file(name, "x");
  }
  dos::remove_stale_temporary_files();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(".zk-tmp-XXXXXX"));
  EXPECT_TRUE(fs::exists("NOTES"));
}

}  // namespace
}  // namespace zk
