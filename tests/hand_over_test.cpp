// Ctrl-C in the hand-over between ZELTIK, the start batch and the
// interpreter: the terminal is in line mode while ZELTIK ends and starts, so
// an interrupt reaches the start batch's whole process group there. The way
// back to the menu must survive it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

void write_script(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// Runs the program in a process group of its own, as a terminal's
// foreground job is, so that "kill -INT 0" in it reaches its group and not
// the tests; its exit status as shells report it.
int run_in_own_group(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  ::setpgid(child, child);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HandOver, TheStartBatchTakenOverByTheInterpreterOutlivesAnInterruptAtItsStart) {
  test::TempDir dir;
  // A start batch that is interrupted before anything else it does.
  write_script("FAKEMENU",
               "#!/bin/sh\n# ZELTIK start batch\nkill -INT 0\nprintf '%s\\n' \"$@\" > ARGS.TXT\n");
  std::ofstream("DEFAULT.BAT") << "ECHO OFF\r\n./FAKEMENU ZELTIK.DAT 2 3\r\n";
  EXPECT_EQ(run_in_own_group({std::string(ZELTIK_BINARY_DIR) + "/zkcmd", "-c", "DEFAULT.BAT"}), 0);
  EXPECT_EQ(test::read_file("ARGS.TXT"), "ZELTIK.DAT\n2\n3\n");
}

// The shipped start batch with a ZELTIK that is interrupted as it ends and
// then leaves its DEFAULT.BAT, and an interpreter that notes how it was
// started.
TEST(HandOver, TheShippedStartBatchRunsDefaultBatAfterAnInterruptWhileZeltikEnds) {
  test::TempDir dir;
  fs::create_directory("programs");
  const fs::path programs = dir.path() / "programs";
  write_script(programs / "zeltik",
               "#!/bin/sh\ntrap 'echo interrupted > SEEN.TXT' INT\nkill -INT 0\n"
               "printf 'ECHO OFF\\r\\n' > DEFAULT.BAT\n");
  write_script(programs / "zkcmd", "#!/bin/sh\necho \"$@\" > HANDED.TXT\n");
  std::ifstream source(std::string(ZELTIK_SOURCE_DIR) + "/data/MENU.in");
  std::string menu((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const std::string token = "@ZELTIK_PROGRAM_DIRECTORY@";
  ASSERT_NE(menu.find(token), std::string::npos);
  menu.replace(menu.find(token), token.size(), programs.string());
  write_script("MENU", menu);
  std::ofstream("ZK-RUN.CFG") << "";

  EXPECT_EQ(run_in_own_group({(dir.path() / "MENU").string()}), 0);
  EXPECT_EQ(test::read_file("HANDED.TXT"),
            "--start-batch " + (dir.path() / "MENU").string() + " -c DEFAULT.BAT\n");
}

}  // namespace
}  // namespace zk
