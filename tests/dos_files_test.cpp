#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/dos_files.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

TEST(DosFiles, TextIsWrittenWithCrLfAndReadWithout) {
  test::TempDir dir;
  ASSERT_TRUE(dos::write_text("A.TXT", "one\ntwo\n"));
  EXPECT_EQ(test::read_file("A.TXT"), "one\r\ntwo\r\n");
  EXPECT_EQ(*dos::read_text("A.TXT"), "one\ntwo\n");
  EXPECT_FALSE(dos::read_text("MISSING.TXT"));
}

TEST(DosFiles, ReplacingLeavesNoTemporaryFileAndKeepsPermissions) {
  test::TempDir dir;
  ASSERT_TRUE(dos::write_binary("NEW.CFG", "new", 0600));
  EXPECT_EQ(fs::status("NEW.CFG").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  test::write_file("OLD.DAT", "old");
  fs::permissions("OLD.DAT", fs::perms::owner_all | fs::perms::group_read);
  ASSERT_TRUE(dos::write_binary("OLD.DAT", "replaced", 0600));
  EXPECT_EQ(test::read_file("OLD.DAT"), "replaced");
  EXPECT_EQ(fs::status("OLD.DAT").permissions(), fs::perms::owner_all | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 2);
}

TEST(DosFiles, AFileReachedThroughALinkIsReplacedWhereItIs) {
  test::TempDir dir;
  fs::create_directory("shared");
  test::write_file("shared/MENU.DAT", "old");
  fs::create_symlink("shared/MENU.DAT", "ZELTIK.DAT");
  ASSERT_TRUE(dos::write_text("ZELTIK.DAT", "new\n"));
  EXPECT_TRUE(fs::is_symlink("ZELTIK.DAT"));
  EXPECT_EQ(test::read_file("shared/MENU.DAT"), "new\r\n");
}

TEST(DosFiles, AFileThatMayNotBeWrittenIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  test::TempDir dir;
  test::write_file("LOCKED.DAT", "keep");
  fs::permissions("LOCKED.DAT", fs::perms::owner_read);
  EXPECT_FALSE(dos::write_text("LOCKED.DAT", "lost\n"));
  EXPECT_EQ(test::read_file("LOCKED.DAT"), "keep");
}

TEST(DosFiles, AWriteIntoADirectoryThatCannotHoldItFails) {
  test::TempDir dir;
  EXPECT_FALSE(dos::write_text("no-such-directory/FILE.DAT", "x\n"));
}

}  // namespace
}  // namespace zk
