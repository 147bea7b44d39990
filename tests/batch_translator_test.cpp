#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "interpreter/batch_translator.h"
#include "tests/support/session.h"

namespace zk {
namespace {

batch::Lookup lookup_with(std::string batch, std::string start_batch) {
  batch::Lookup lookup;
  lookup.batch_file = [batch](std::string_view word) {
    return word == batch || std::string(word) + ".BAT" == batch ? batch : "";
  };
  lookup.is_start_batch = [start_batch](std::string_view word) { return word == start_batch; };
  return lookup;
}

TEST(BatchTranslator, DosFormsBecomeShellCommands) {
  const auto lookup = lookup_with("OTHER.BAT", "MENU");
  struct Case {
    std::string line;
    std::string script;
  };
  const Case cases[] = {
      {"ECHO OFF", ""},
      {"Echo off", ""},
      {"@echo on", ""},
      {"ECHO Hello there", "printf '%s\\n' 'Hello there'\n"},
      {"Echo             \xDA\xC4\xBF",
       "printf '%s\\n' '            \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90'\n"},
      {"ECHO.", "echo\n"},
      {"ECHO it's", "printf '%s\\n' 'it'\\''s'\n"},
      {"echo ran >> RAN.TXT", "eval 'echo ran >> RAN.TXT'\n"},
      {"C:", ":\n"},
      {"CD \\WP\\DOCS", "cd '/WP/DOCS'\n"},
      {"cd..", "cd '..'\n"},
      {"CD", "pwd\n"},
      {"@DIR", "eval 'DIR'\n"},
      {"ls -la | more", "eval 'ls -la | more'\n"},
      {"REM a remark", ""},
      {"OTHER arg", "exec '/bin/zkcmd' -c 'OTHER arg'\n"},
      {"MENU ZELTIK.DAT 2 3", "exec MENU ZELTIK.DAT 2 3\n"},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(batch::translate(c.line + "\r\n", {}, lookup, "/bin/zkcmd"), c.script);
  }
}

TEST(BatchTranslator, ArgumentsAndLineEnds) {
  const auto lookup = lookup_with("", "");
  EXPECT_EQ(batch::translate("echo %1 and %2, %% and %9\r\nls\n", {"X.BAT", "one", "two"}, lookup, "zkcmd"),
            "printf '%s\\n' 'one and two, % and'\neval 'ls'\n");
}

// The interpreter itself, on real batch files in a temporary directory.
class Interpreter : public testing::Test {
 protected:
  std::string run(const std::string& line) {
    const std::string command = std::string(ZELTIK_BINARY_DIR) + "/zkcmd -c '" + line + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    status_ = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    return output;
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  test::TempDir dir;
  int status_ = 0;
};

TEST_F(Interpreter, RunsABatchInOneShell) {
  std::filesystem::create_directory("SUB");
  write("DEFAULT.BAT", "ECHO OFF\r\nCD SUB\r\npwd > ../WHERE.TXT\r\nECHO Done \xCD\r\n");
  EXPECT_EQ(run("DEFAULT.BAT"), "Done \xE2\x95\x90\n");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(test::read_file("WHERE.TXT"), (dir.path() / "SUB").string() + "\n");
}

TEST_F(Interpreter, ABatchNamedInABatchTakesOver) {
  write("FIRST.BAT", "ECHO one\r\nSECOND x\r\nECHO never\r\n");
  write("SECOND.BAT", "ECHO two %1\r\n");
  EXPECT_EQ(run("FIRST.BAT"), "one\ntwo x\n");
}

TEST_F(Interpreter, ExitStatusAndMissingBatch) {
  write("FAIL.BAT", "ECHO OFF\r\nfalse\r\n");
  run("FAIL.BAT");
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(run("NOSUCH.BAT"), "zkcmd: NOSUCH.BAT: no such batch file\n");
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(run("ECHO OFF"), "");
  EXPECT_EQ(status_, 0);
}

}  // namespace
}  // namespace zk
