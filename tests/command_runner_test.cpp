#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/os/posix_services.h"
#include "tests/support/environment_variable.h"
#include "tests/support/session.h"

namespace zk {
namespace {

using test::EnvironmentVariable;

std::string read_or_none(const std::string& name) {
  return std::filesystem::exists(name) ? test::read_file(name) : "(none)";
}

// Answers typed at a menu's prompts end up on the command line; whatever
// starts it, no process shows it in its arguments, which every user of
// the machine can read.
TEST(CommandRunner, TheLineNeverShowsInTheInterpretersArguments) {
  struct Case {
    const char* what;
    const char* program_dir;  // where zkcmd is looked for
    std::string zkcmd_arguments;
    std::string sh_arguments;
  };
  const Case cases[] = {
      {"the project's interpreter", ZELTIK_BINARY_DIR,
       std::string(ZELTIK_BINARY_DIR) + "/zkcmd --line-from-fd 9 ", "sh /dev/fd/9 "},
      {"/bin/sh where the interpreter is missing", "/nonexistent", "(none)", "/bin/sh /dev/fd/9 "},
  };
  const EnvironmentVariable no_comspec("COMSPEC", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    PosixCommandRunner runner(c.program_dir);
    // The shell's parent is the interpreter, when there is one.
    runner.run(
        "tr '\\0' ' ' </proc/$$/cmdline >sh.args; "
        "if grep -q zkcmd /proc/$PPID/cmdline; then tr '\\0' ' ' </proc/$PPID/cmdline >zkcmd.args; fi; "
        "if [ -e /proc/$$/fd/9 ]; then echo open >fd9; fi; : SECRET3");
    EXPECT_EQ(read_or_none("sh.args"), c.sh_arguments);
    EXPECT_EQ(read_or_none("zkcmd.args"), c.zkcmd_arguments);
    EXPECT_EQ(read_or_none("fd9"), "(none)");  // the commands do not inherit the descriptor
  }
}

// The user's own interpreter in COMSPEC takes the line as DOS gave it.
TEST(CommandRunner, COMSPECTakesTheLineAsItsArgument) {
  test::TempDir dir;
  const EnvironmentVariable comspec("COMSPEC", "/bin/sh");
  PosixCommandRunner runner(ZELTIK_BINARY_DIR);
  runner.run("echo \"$0 $1\" >args");
  EXPECT_EQ(read_or_none("args"), "/bin/sh \n");
}

// The program ignores the signal of a write beyond the file size limit, so
// that it sees the write fail; the commands it runs find the signal at its
// default, as they would started from a shell.
TEST(CommandRunner, CommandsFindTheFileSizeSignalAtItsDefault) {
  test::TempDir dir;
  const EnvironmentVariable no_comspec("COMSPEC", nullptr);
  const sighandler_t previous = ::signal(SIGXFSZ, SIG_IGN);
  PosixCommandRunner runner(ZELTIK_BINARY_DIR);
  runner.run("(ulimit -f 1; exec head -c 100000 /dev/zero >big 2>/dev/null); echo $? >status");
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(read_or_none("status"), std::to_string(128 + SIGXFSZ) + "\n");
}

}  // namespace
}  // namespace zk
