/*
 * Checks the verdict on who owns a file and who else may write it: an empty text lets the file
 * pass, any other text says what stands against it. The table tests hand invented file facts and
 * account texts to distrust_of, so they need no real accounts. The fixture tests make real files
 * in a temporary folder and expect distrust_of_file and read_command_file to give the same
 * verdict. Tests that give a file or link away run only as root, and the folders they accept come
 * from an environment variable.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/dos_files.h"
#include "platform/os/file_trust.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// ann (1000) is the user; her private group ann; bob (1001) and carl (1002)
// share the group menus with her; eve (1003) is in none of them.
const os::AccountTexts kAccounts{.passwd =
                                     "root:x:0:0:root:/root:/bin/bash\n"
                                     "ann:x:1000:1000::/home/ann:/bin/bash\n"
                                     "bob:x:1001:1001::/home/bob:/bin/bash\n"
                                     "carl:x:1002:2000::/home/carl:/bin/bash\n"
                                     "eve:x:1003:1003::/home/eve:/bin/bash\n",
                                 .group =
                                     "root:x:0:\n"
                                     "ann:x:1000:\n"
                                     "bob:x:1001:\n"
                                     "eve:x:1003:\n"
                                     "staff:x:50:ann,eve\n"
                                     "menus:x:2000:ann,bob\n"};

// One row: a file's facts, the list in force and the exact verdict expected for user 1000.
struct TrustCase {
  const char* what;
  // In order: owner, group, permission bits and folder; a fifth value, given in one row only, says
  // that anyone may write the folder.
  os::FileFacts file;
  // Colons separate the entries; one that starts with a slash is a folder, another is a group, so
  // "/x:staff" holds one of each.
  const char* trust_list;
  const char* distrust;  // "" when trusted
};

// The wording depends on the owner: "but" joins the writers to an owner who is accepted (the user
// or root), "and" to one who is already an objection. Group 50 shows that the mode matters: with
// 0600 ann's file passes, with 0664 it does not, because staff also lists eve.
TEST(FileTrust, OwnerAndWritersDecide) {
  const TrustCase cases[] = {
      {"the user's own", {1000, 1000, 0644, "/m"}, "", ""},
      {"root's", {0, 0, 0644, "/m"}, "", ""},
      {"the user's own, read by nobody else", {1000, 50, 0600, "/m"}, "", ""},
      {"another user's", {1001, 1001, 0644, "/m"}, "", "belongs to bob"},
      {"an unknown user's", {4242, 4242, 0644, "/m"}, "", "belongs to uid 4242"},
      {"anyone may write it", {1000, 1000, 0666, "/m"}, "", "belongs to you but may be written by anyone"},
      {"root's, anyone may write it", {0, 0, 0646, "/m"}, "", "belongs to root but may be written by anyone"},
      {"the user's private group may write it", {1000, 1000, 0664, "/m"}, "", ""},
      {"root's group of no members", {0, 0, 0664, "/m"}, "", ""},
      {"a group of others may write it",
       {1000, 50, 0664, "/m"},
       "",
       "belongs to you but may be written by the group staff"},
      {"another's private group is not the user's",
       {1001, 1001, 0664, "/m"},
       "",
       "belongs to bob and may be written by the group bob"},
      {"an unknown group",
       {1000, 77, 0660, "/m"},
       "",
       "belongs to you but may be written by the group gid 77"},
      // Named in ZELTIK_TRUST.
      {"a trusted group", {1000, 50, 0664, "/m"}, "/x:staff", ""},
      {"a member's file of a trusted group", {1001, 2000, 0664, "/m"}, "menus", ""},
      {"a member by primary group", {1002, 2000, 0644, "/m"}, "menus", ""},
      {"a stranger's file of a trusted group",
       {1003, 2000, 0664, "/m"},
       "menus",
       "belongs to eve and may be written by the group menus"},
      {"another group than the trusted one",
       {1001, 2000, 0664, "/m"},
       "staff",
       "belongs to bob and may be written by the group menus"},
      {"a trusted folder", {1001, 1001, 0664, "/srv/menu"}, "staff:/srv/menu", ""},
      {"a folder below the trusted one", {1001, 1001, 0644, "/srv/menu/sub"}, "/srv/menu", "belongs to bob"},
      {"a trusted folder that anyone may write",
       {1001, 1001, 0644, "/srv/menu", true},
       "/srv/menu",
       "belongs to bob"},
      {"anyone may write it in a trusted folder",
       {1001, 1001, 0666, "/srv/menu"},
       "/srv/menu",
       "belongs to bob and may be written by anyone"},
  };
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.what);
    // "you" in a verdict means the uid passed here, 1000, not the user running the tests.
    EXPECT_EQ(os::distrust_of(c.file, 1000, c.trust_list, kAccounts), c.distrust);
  }
}

// A private group is one nobody else is in, as a member or by primary group.
TEST(FileTrust, AGroupWithOtherMembersIsNotPrivate) {
  // This text replaces the whole group file, so bob's entry beside ann is the only difference from
  // the passing row with mode 0664.
  const os::AccountTexts accounts{.passwd = kAccounts.passwd, .group = "ann:x:1000:ann,bob\n"};
  EXPECT_EQ(os::distrust_of({1000, 1000, 0664, "/m"}, 1000, "", accounts),
            "belongs to you but may be written by the group ann");
  // The user's own name in the member list does not make the group shared.
  const os::AccountTexts only_her{.passwd = kAccounts.passwd, .group = "ann:x:1000:ann\n"};
  EXPECT_EQ(os::distrust_of({1000, 1000, 0664, "/m"}, 1000, "", only_her), "");
  // Everyone's primary group "users", as some systems make it, lists no
  // members.
  const os::AccountTexts users{.passwd =
                                   "ann:x:1000:100::/home/ann:/bin/sh\n"
                                   "bob:x:1001:100::/home/bob:/bin/sh\n",
                               .group = "users:x:100:\n"};
  // Only the passwd text shows that bob is in group 100, so looking at the member list alone would
  // wrongly find the group private.
  EXPECT_EQ(os::distrust_of({1000, 100, 0664, "/m"}, 1000, "", users),
            "belongs to you but may be written by the group users");
}

class TrustedFiles : public testing::Test {
 protected:
  // The variable belongs to the whole process. Removing it here, which happens even after a failed
  // ASSERT, keeps one test's list out of the next.
  void TearDown() override { ::unsetenv(os::kTrustVariable); }
  test::TempDir dir;
};

// The verdict is on the very file read, through its descriptor.
TEST_F(TrustedFiles, ACommandFileIsJudgedAsItIsRead) {
  test::write_file("MINE.DAT", "mine");
  ::chmod("MINE.DAT", 0644);
  EXPECT_EQ(dos::read_command_file("MINE.DAT").bytes, "mine");
  EXPECT_EQ(dos::read_command_file("MINE.DAT").distrust, "");
  ::chmod("MINE.DAT", 0606);
  // Mode 0606 gives the group nothing, so the verdict names only anyone.
  EXPECT_EQ(dos::read_command_file("MINE.DAT").distrust, "belongs to you but may be written by anyone");
  EXPECT_EQ(os::distrust_of_file("MINE.DAT"), "belongs to you but may be written by anyone");
  // A missing file yields no bytes at all, which differs from an empty file.
  EXPECT_FALSE(dos::read_command_file("MISSING.DAT").bytes);
}

TEST_F(TrustedFiles, AnotherUsersFileIsTrustedOnlyInAFolderTheUserNames) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  fs::create_directory("shared");
  test::write_file("shared/ZELTIK.DAT", "menu");
  ::chmod("shared/ZELTIK.DAT", 0644);
  // Everything below depends on the new owner, hence ASSERT.
  ASSERT_EQ(::chown("shared/ZELTIK.DAT", 65534, 65534), 0);
  // The name shown for this uid depends on the machine's accounts, so the text is kept and
  // compared later instead of being spelled out.
  const std::string nobody = os::distrust_of_file("shared/ZELTIK.DAT");
  EXPECT_TRUE(nobody.starts_with("belongs to ")) << nobody;
  // "belongs to you" would also pass the prefix check above.
  EXPECT_NE(nobody, "belongs to you");
  EXPECT_EQ(dos::read_command_file("shared/ZELTIK.DAT").distrust, nobody);
  // Named through a link to the folder, and among other entries.
  fs::create_directory_symlink("shared", "link");
  ::setenv(os::kTrustVariable, ("nosuchgroup:/nonexistent::" + (dir.path() / "link").string()).c_str(), 1);
  // The unknown group, the absent folder and the empty entry are passed over, and the link is
  // matched to the real folder it leads to.
  EXPECT_EQ(dos::read_command_file("shared/ZELTIK.DAT").distrust, "");
  // Not a folder that anyone may write, where anyone could have put it.
  ::chmod("shared", 01777);
  // The sticky bit in 01777 makes no difference: the folder is still open to all writers.
  EXPECT_EQ(os::distrust_of_file("shared/ZELTIK.DAT"), nobody);
  ::chmod("shared", 0755);
  // Nor the folder above.
  ::setenv(os::kTrustVariable, dir.path().c_str(), 1);
  // An entry covers the files directly in its folder, not those in folders below it.
  EXPECT_EQ(os::distrust_of_file("shared/ZELTIK.DAT"), nobody);
}

// Another user's link picks what the name stands for: what it points to,
// even a file of the user's own, is that user's choice.
TEST_F(TrustedFiles, AnotherUsersLinkIsNotTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  test::write_file("HISTORY", "echo a line once typed");
  ::chmod("HISTORY", 0600);
  fs::create_symlink("HISTORY", "DF.BAT");
  EXPECT_EQ(os::distrust_of_file("DF.BAT"), "");
  // lchown changes the link itself; chown would follow it and give HISTORY away instead.
  ASSERT_EQ(::lchown("DF.BAT", 65534, 65534), 0);
  const std::string nobody = os::distrust_of_file("DF.BAT");
  EXPECT_TRUE(nobody.starts_with("is a link that belongs to ")) << nobody;
  // HISTORY still belongs to the user with mode 0600, so the objection can come only from the
  // link, and the text must not mention "you".
  EXPECT_EQ(nobody.find("you"), std::string::npos) << nobody;
  EXPECT_EQ(dos::read_command_file("DF.BAT").distrust, nobody);
  // A folder the user names trusts its links as well.
  ::setenv(os::kTrustVariable, fs::current_path().c_str(), 1);
  // The entry is the folder that holds the link.
  EXPECT_EQ(os::distrust_of_file("DF.BAT"), "");
  EXPECT_EQ(dos::read_command_file("DF.BAT").distrust, "");
}

}  // namespace
}  // namespace zk
