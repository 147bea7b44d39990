#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/dos_files.h"
#include "tests/support/session.h"

// The test binary is linked with --wrap=copy_file_range: the kernel's copy
// can be refused, as another file system or an old kernel refuses it, so
// that the copy through the buffer is tested too.
namespace {
bool g_refuse_kernel_copy = false;
}  // namespace

extern "C" ssize_t __real_copy_file_range(int, loff_t*, int, loff_t*, std::size_t, unsigned);
extern "C" ssize_t __wrap_copy_file_range(int in, loff_t* in_at, int out, loff_t* out_at, std::size_t length,
                                          unsigned flags) {
  if (g_refuse_kernel_copy) {
    errno = EXDEV;
    return -1;
  }
  return __real_copy_file_range(in, in_at, out, out_at, length, flags);
}

namespace zk {
namespace {

constexpr off_t kMiB = 1 << 20;

struct stat info_of(const std::string& name) {
  struct stat info {};
  ::stat(name.c_str(), &info);
  return info;
}

// Bytes at offsets of a file of the given size, the rest of it a hole.
void write_sparse(const std::string& name, off_t size,
                  const std::vector<std::pair<off_t, std::string>>& pieces) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  for (const auto& [at, bytes] : pieces)
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

bool keeps_holes(const std::string& name) {
  const struct stat info = info_of(name);
  return info.st_blocks * 512 < info.st_size / 2;
}

struct KernelCopyRefused {
  explicit KernelCopyRefused(bool refused) { g_refuse_kernel_copy = refused; }
  ~KernelCopyRefused() { g_refuse_kernel_copy = false; }
};

// The kernel's copy and the buffer's both give the same bytes and keep the
// holes; the buffer's also turns whole blocks of written zeros into holes.
TEST(FileCopy, BytesAndHolesAreKeptEitherWay) {
  test::TempDir dir;
  const std::string zeros(2 * kMiB, '\0');
  write_sparse("SPARSE.DAT", 64 * kMiB,
               {{0, "head"}, {5 * kMiB + 3, "in the middle"}, {20 * kMiB, zeros}, {64 * kMiB - 4, "tail"}});
  if (!keeps_holes("SPARSE.DAT")) GTEST_SKIP() << "this file system keeps no holes";
  const std::string bytes = test::read_file("SPARSE.DAT");
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "through the buffer" : "by the kernel");
    const KernelCopyRefused kernel(refused);
    std::vector<std::uint64_t> progress;
    const dos::CopyWatch watch{
        .progress = [&](std::uint64_t done, std::uint64_t) { progress.push_back(done); },
        .stop = [] { return false; }};
    ASSERT_EQ(dos::copy_file("SPARSE.DAT", "COPY.DAT", dos::kMenuFileRules, watch),
              dos::WriteResult::Written);
    EXPECT_TRUE(test::read_file("COPY.DAT") == bytes) << "the bytes differ";
    EXPECT_TRUE(keeps_holes("COPY.DAT"));
    EXPECT_LE(info_of("COPY.DAT").st_blocks, info_of("SPARSE.DAT").st_blocks);
    if (refused) {
      EXPECT_LT(info_of("COPY.DAT").st_blocks * 512, 2 * kMiB);
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  }
}

// A file that is all hole, and an empty one.
TEST(FileCopy, FilesWithoutDataAreCopiedToTheirSize) {
  test::TempDir dir;
  write_sparse("HOLE.DAT", 10 * kMiB, {});
  write_sparse("EMPTY.DAT", 0, {});
  for (const bool refused : {false, true}) {
    const KernelCopyRefused kernel(refused);
    for (const char* name : {"HOLE.DAT", "EMPTY.DAT"}) {
      SCOPED_TRACE(name);
      ASSERT_EQ(dos::copy_file(name, "COPY.DAT", dos::kMenuFileRules, {}), dos::WriteResult::Written);
      EXPECT_EQ(info_of("COPY.DAT").st_size, info_of(name).st_size);
      EXPECT_EQ(test::read_file("COPY.DAT"), test::read_file(name));
    }
  }
}

// The kernel's pseudo-files give a size their bytes do not have: 0 for
// those of /proc, a page for those of /sys. They are copied as read.
TEST(FileCopy, PseudoFilesAreCopiedAsTheyRead) {
  test::TempDir dir;
  for (const char* name : {"/proc/version", "/sys/devices/system/cpu/online"}) {
    SCOPED_TRACE(name);
    if (::access(name, R_OK) != 0) continue;
    const std::string bytes = test::read_file(name);
    ASSERT_NE(static_cast<std::size_t>(info_of(name).st_size), bytes.size());
    ASSERT_EQ(dos::copy_file(name, "COPY.TXT", dos::kMenuFileRules, {}), dos::WriteResult::Written);
    EXPECT_EQ(test::read_file("COPY.TXT"), bytes);
  }
}

// COPY of a 2 GB sparse file by zkcmd under a limit of 200 MB of address
// space: the copy streams, so it neither runs out of memory nor fills the
// holes.
TEST(FileCopy, ZkcmdCopiesATwoGigabyteFileInLittleMemory) {
  test::TempDir dir;
  constexpr off_t kSize = 2048 * kMiB;
  write_sparse("BIG.DAT", kSize, {{0, "first"}, {kSize / 2, "half way"}, {kSize - 4, "last"}});
  if (!keeps_holes("BIG.DAT")) GTEST_SKIP() << "this file system keeps no holes";
  const std::string zkcmd = std::string(ZELTIK_BINARY_DIR) + "/zkcmd";
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{200 * kMiB, 200 * kMiB};
    ::setrlimit(RLIMIT_AS, &limit);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::execl(zkcmd.c_str(), "zkcmd", "--utility", "COPY", "BIG.DAT", "COPY.DAT", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const struct stat copy = info_of("COPY.DAT");
  EXPECT_EQ(copy.st_size, kSize);
  EXPECT_LT(copy.st_blocks * 512, 16 * kMiB);
  const int fd = ::open("COPY.DAT", O_RDONLY);
  char buffer[16] = {};
  for (const auto& [at, bytes] : {std::pair<off_t, std::string>{0, "first"},
                                  {kSize / 2, "half way"},
                                  {kSize - 4, "last"},
                                  {kSize / 4, std::string(8, '\0')}}) {
    ASSERT_EQ(::pread(fd, buffer, bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
  }
  ::close(fd);
}

}  // namespace
}  // namespace zk
