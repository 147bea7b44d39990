/*
 * Checks a copy that creates its target only where nothing of that name exists, and that reports
 * whether it copied, found something there or failed. The tests look at the result and then at the
 * files themselves, for their bytes, permissions and absence.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/copy_if_absent.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using os::AbsentCopy;

// lstat looks at a link itself and not at what it names; -1, which no mode equals, stands for a
// failed call.
int mode_of(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 07777);
}

TEST(CopyIfAbsent, AnAbsentTargetGetsTheBytesWithThePermissionsUnderTheUmask) {
  test::TempDir dir;
  // The length is given because the text holds a NUL: 7 + 1 + 5 + 2 = 15 bytes.
  test::write_file("SOURCE", std::string("shipped\0bytes\r\n", 15));
  // The umask belongs to the whole process, so it is fixed for the two copies and then put back.
  // 0666 without 022 is 0644, while 0600 loses nothing.
  const mode_t saved = ::umask(022);
  const os::AbsentCopyResult private_copy = os::copy_if_absent("SOURCE", "PRIVATE", 0600);
  const os::AbsentCopyResult shared_copy = os::copy_if_absent("SOURCE", "SHARED", 0666);
  ::umask(saved);
  EXPECT_EQ(private_copy.outcome, AbsentCopy::Copied);
  EXPECT_EQ(private_copy.error, "");
  EXPECT_EQ(shared_copy.outcome, AbsentCopy::Copied);
  EXPECT_EQ(test::read_file("PRIVATE"), std::string("shipped\0bytes\r\n", 15));
  EXPECT_EQ(mode_of("PRIVATE"), 0600);
  EXPECT_EQ(mode_of("SHARED"), 0644);
}

TEST(CopyIfAbsent, WhatIsThereAlreadyIsLeftAsItIsEvenADanglingLink) {
  test::TempDir dir;
  test::write_file("SOURCE", "shipped");
  test::write_file("KEPT", "the user's own");
  fs::create_symlink("NOWHERE", "LINK");
  EXPECT_EQ(os::copy_if_absent("SOURCE", "KEPT", 0666).outcome, AbsentCopy::Present);
  EXPECT_EQ(os::copy_if_absent("SOURCE", "LINK", 0666).outcome, AbsentCopy::Present);
  EXPECT_EQ(test::read_file("KEPT"), "the user's own");
  EXPECT_TRUE(fs::is_symlink("LINK"));
  // A copy that followed the link would have created this file.
  EXPECT_FALSE(fs::exists("NOWHERE"));
}

TEST(CopyIfAbsent, AFailureSaysWhyAndLeavesNoFile) {
  test::TempDir dir;
  test::write_file("SOURCE", "shipped");
  struct Case {
    const char* source;
    const char* target;
    const char* error;
  };
  const Case cases[] = {
      {"MISSING", "TARGET", "cannot read MISSING"},
      {"SOURCE", "NO-FOLDER/TARGET", "cannot write NO-FOLDER/TARGET: No such file or directory"},
  };
  for (const Case& c : cases) {
    const os::AbsentCopyResult result = os::copy_if_absent(c.source, c.target, 0666);
    EXPECT_EQ(result.outcome, AbsentCopy::Failed) << c.target;
    EXPECT_EQ(result.error, c.error);
    // symlink_status does not follow links, so even a dangling one left at the target would count.
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.target))) << c.target;
  }
}

}  // namespace
}  // namespace zk
