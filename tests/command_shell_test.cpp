#include "interpreter/command_shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/environment_variable.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

struct StartCase {
  const char* shell;
  const char* user_env;
  std::vector<std::string> arguments;
  std::optional<std::string> env;
  std::optional<std::string> commands;
};

TEST(CommandShellStart, BashAndThePosixShellsLearnTheExitWords) {
  const std::string words = "EXIT() { exit \"$@\"; }\nExit() { exit \"$@\"; }\nexec 9<&-\n";
  const StartCase cases[] = {
      {"/bin/bash",
       nullptr,
       {"--rcfile", "/dev/fd/9", "-i"},
       std::nullopt,
       "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n" + words},
      // bash reads no ENV unless it runs as sh.
      {"/usr/local/bin/bash",
       "/home/ann/.shrc",
       {"--rcfile", "/dev/fd/9", "-i"},
       std::nullopt,
       "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n" + words},
      {"/bin/dash", nullptr, {"-i"}, "/dev/fd/9", "unset ENV\n" + words},
      {"/bin/sh",
       "/home/ann/it's.rc",
       {"-i"},
       "/dev/fd/9",
       "ENV='/home/ann/it'\\''s.rc'; export ENV\nif [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n" + words},
      {"/usr/bin/mksh",
       "/home/ann/.mkshrc",
       {"-i"},
       "/dev/fd/9",
       "ENV='/home/ann/.mkshrc'; export ENV\nif [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n" + words},
      // Shells of another language start as they are.
      {"/usr/bin/fish", nullptr, {}, std::nullopt, std::nullopt},
      {"/bin/zsh", "/home/ann/.shrc", {}, std::nullopt, std::nullopt},
      {"/bin/tcsh", nullptr, {}, std::nullopt, std::nullopt},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.shell);
    const batch::ShellStart start = batch::shell_start(c.shell, "/dev/fd/9", c.user_env);
    EXPECT_EQ(start.arguments, c.arguments);
    EXPECT_EQ(start.env, c.env);
    EXPECT_EQ(start.commands, c.commands);
  }
}

// The shell reads its commands from a pipe instead of the terminal (its
// prompts go nowhere); the user's startup files are in a folder of their own.
class ShellSession {
 public:
  ShellSession() = default;
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  // Runs the shell on the given input; its exit status.
  int run(const std::string& shell, const std::string& input) {
    test::write_file("input", input);
    const int saved_in = ::dup(0), saved_err = ::dup(2);
    const int in = ::open("input", O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(null, 2);
    batch::Console console;
    console.write_error = [](std::string_view) {};
    const int status = batch::run_shell(shell, console);
    ::dup2(saved_in, 0);
    ::dup2(saved_err, 2);
    for (const int fd : {saved_in, saved_err, in, null}) ::close(fd);
    return status;
  }
  fs::path path(const std::string& name) const { return dir_.path() / name; }

 private:
  test::TempDir dir_;
  const test::EnvironmentVariable home_{"HOME", dir_.path().c_str()};
  const test::EnvironmentVariable env_{"ENV"};  // the test sets it its own way
};

TEST(CommandShellExit, ExitInAnyOfItsFormsEndsBashAndDashAfterTheUsersStartupFile) {
  struct Case {
    const char* shell;
    const char* user_file;  // in the home folder: ~/.bashrc, or the one ENV names
    bool by_env;
  };
  const Case cases[] = {{"/bin/bash", ".bashrc", false}, {"/bin/dash", ".shrc", true}};
  const std::pair<const char*, int> words[] = {{"EXIT", 3}, {"exit", 4}, {"Exit", 5}};
  for (const Case& c : cases) {
    if (!fs::exists(c.shell)) {
      GTEST_SKIP() << c.shell << " is not installed";
    }
    for (const auto& [word, code] : words) {
      SCOPED_TRACE(std::string(c.shell) + " " + word);
      ShellSession session;
      test::write_file(c.user_file, "echo read > user-file-read\n");
      if (c.by_env) {
        ::setenv("ENV", session.path(c.user_file).c_str(), 1);
      } else {
        ::unsetenv("ENV");
      }
      const int status = session.run(c.shell, "echo \"${ENV-}\" > env-seen\n" + std::string(word) + " " +
                                                  std::to_string(code) + "\necho after > after\n");
      EXPECT_EQ(status, code);
      EXPECT_FALSE(fs::exists(session.path("after")));
      EXPECT_EQ(test::read_file("user-file-read"), "read\n");
      // The user's ENV is back for the commands and the shells they start.
      EXPECT_EQ(test::read_file("env-seen"), (c.by_env ? session.path(c.user_file).string() : "") + "\n");
    }
  }
}

}  // namespace
}  // namespace zk
