#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  lookup.start_batch = [start_batch](std::string_view word) {
    return word == start_batch ? "/menus/" + start_batch : std::string();
  };
  return lookup;
}

TEST(BatchTranslator, DosFormsBecomeShellCommands) {
  const auto lookup = lookup_with("OTHER.BAT", "MENU");
  struct Case {
    std::string line;
    std::string script;
  };
  // A quote inside ECHO text closes the string, adds an escaped quote and opens it again. A line
  // with a redirection goes through eval instead, so that the shell still sees the >>.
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
      {"   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const batch::Translation t = batch::translate(c.line + "\r\n", {}, lookup, "/bin/zkcmd");
    EXPECT_EQ(t.script, c.script);
    EXPECT_EQ(t.hand_over, batch::Translation::HandOver::None);
  }
}

// Under a locale without UTF-8, ECHO shows the line-drawing characters as
// the menu screen does there; other lines are left as they are.
TEST(BatchTranslator, EchoUsesTheAsciiLookAlikesWithoutUtf8) {
  auto lookup = lookup_with("OTHER.BAT", "MENU");
  lookup.utf8_terminal = false;
  EXPECT_EQ(batch::translate("@Echo   \xDA\xC4\xBF \xB3 \x81"
                             "ber\r\n",
                             {}, lookup, "zkcmd")
                .script,
            "printf '%s\\n' '  +-+ | uber'\n");
  EXPECT_EQ(batch::translate("ECHO \xC4\xC4 > LINE.TXT\r\n", {}, lookup, "zkcmd").script,
            "eval 'echo -- > LINE.TXT'\n");
  // A look-alike the shell would read as a pipe is quoted where the shell reads the line.
  EXPECT_EQ(batch::translate("ECHO \xB3 > BAR.TXT\r\n", {}, lookup, "zkcmd").script,
            "eval 'echo '\\''|'\\'' > BAR.TXT'\n");
}

// A batch or a start batch named in a batch takes over; the lines after it
// never run. The start batch's words reach it as they are written.
TEST(BatchTranslator, HandOversEndTheScript) {
  using HandOver = batch::Translation::HandOver;
  const auto lookup = lookup_with("OTHER.BAT", "MENU");
  struct Case {
    std::string batch;
    std::string script;
    HandOver hand_over;
    std::vector<std::string> command;
    std::string batch_line;
  };
  const Case cases[] = {
      {"ECHO OFF\r\nls\r\nOTHER arg\r\nECHO never\r\n", "eval 'ls'\n", HandOver::Batch, {}, "OTHER arg"},
      {"ECHO OFF\r\nMENU ZELTIK.DAT 2 3\r\n",
       "",
       HandOver::StartBatch,
       {"/menus/MENU", "ZELTIK.DAT", "2", "3"},
       ""},
      {"true\r\nMENU m$(id>x).DAT 1  1\r\nls\r\n",
       "eval 'true'\n",
       HandOver::StartBatch,
       {"/menus/MENU", "m$(id>x).DAT", "1", "1"},
       ""},
      {"MENU A&B.DAT 3 4", "", HandOver::StartBatch, {"/menus/MENU", "A&B.DAT", "3", "4"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.batch);
    const batch::Translation t = batch::translate(c.batch, {}, lookup, "/bin/zkcmd");
    EXPECT_EQ(t.script, c.script);
    EXPECT_EQ(t.hand_over, c.hand_over);
    EXPECT_EQ(t.command, c.command);
    EXPECT_EQ(t.batch_line, c.batch_line);
  }
}

// The interpreter runs the utilities' commands itself: their words reach it
// quoted, so nothing in them is expanded by the shell, and a batch file of
// the same name does not take their place.
TEST(BatchTranslator, UtilityCommandsBecomeCallsOfTheInterpreter) {
  const auto lookup = lookup_with("COPY.BAT", "MENU");
  struct Case {
    std::string line;
    std::string script;
  };
  const Case cases[] = {
      {"COPY A.TXT B.TXT", "'/bin/zkcmd' --utility 'COPY' 'A.TXT' 'B.TXT'\n"},
      {"@copy  $(rm${IFS}-rf${IFS}~) `id`;ls *",
       "'/bin/zkcmd' --utility 'copy' '$(rm${IFS}-rf${IFS}~)' '`id`;ls' '*'\n"},
      {"COPY it's C:\\DOS\\ >NUL", "'/bin/zkcmd' --utility 'COPY' 'it'\\''s' 'C:\\DOS\\' '>NUL'\n"},
      {"CHKDSK C:", "'/bin/zkcmd' --utility 'CHKDSK' 'C:'\n"},
      {"Time 13:45:00", "'/bin/zkcmd' --utility 'Time' '13:45:00'\n"},
      {"DATE 12-24-91", "'/bin/zkcmd' --utility 'DATE' '12-24-91'\n"},
      {"FORMAT A: /t:80 /N:18", "'/bin/zkcmd' --utility 'FORMAT' 'A:' '/t:80' '/N:18'\n"},
      {"DISKCOPY A: B: ", "'/bin/zkcmd' --utility 'DISKCOPY' 'A:' 'B:'\n"},
      {"COMMAND", "'/bin/zkcmd' --utility 'COMMAND'\n"},
      {"COPYRIGHT", "eval 'COPYRIGHT'\n"},
      {"CD C:\\TEMP", "cd '/TEMP'\n"},
      {"CD C:", "pwd\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const batch::Translation t = batch::translate(c.line + "\r\n", {}, lookup, "/bin/zkcmd");
    EXPECT_EQ(t.script, c.script);
    EXPECT_EQ(t.hand_over, batch::Translation::HandOver::None);
  }
  // Element 0 is the batch's own name, so %1 is element 1. Values filled in are quoted like typed
  // words, and so is the interpreter's path, which may hold a blank.
  EXPECT_EQ(batch::translate("COPY %1 %2\r\n", {"X.BAT", "$HOME", "a;b"}, lookup, "/z k").script,
            "'/z k' --utility 'COPY' '$HOME' 'a;b'\n");
}

TEST(BatchTranslator, ArgumentsAndLineEnds) {
  const auto lookup = lookup_with("", "");
  // %9 has no argument and becomes nothing; the blank left before it at the end of the line is
  // dropped.
  EXPECT_EQ(
      batch::translate("echo %1 and %2, %% and %9\r\nls\n", {"X.BAT", "one", "two"}, lookup, "zkcmd").script,
      "printf '%s\\n' 'one and two, % and'\neval 'ls'\n");
}

// The interpreter itself, on real batch files in a temporary directory.
class Interpreter : public testing::Test {
 protected:
  std::string run(const std::string& line, const std::string& options = "") {
    const std::string command =
        std::string(ZELTIK_BINARY_DIR) + "/zkcmd " + options + " -c '" + line + "' 2>&1 </dev/null";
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
  // The CD has to last into the next line: from inside SUB, ../WHERE.TXT lands in the top
  // directory. With a shell for each line it would land one level higher.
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

// In a shared folder anyone could plant NAME.BAT for a command the user
// types: a batch that is not trusted is passed over, and the word runs as
// the command it names.
TEST_F(Interpreter, ABatchAnyoneMayWriteIsPassedOver) {
  write("TRUE.BAT", "ECHO planted\r\ntouch PWNED\r\n");
  ::chmod("TRUE.BAT", 0666);
  const std::string note =
      "zkcmd: TRUE.BAT belongs to you but may be written by anyone, so it was not run; if you trust who may "
      "write it, make it yours or root's and writable by nobody else, or name its folder or group in "
      "ZELTIK_TRUST (see zeltik(1))\n";
  EXPECT_EQ(run("true"), note);
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(run("TRUE.BAT"), note);
  EXPECT_EQ(status_, 1);
  EXPECT_FALSE(std::filesystem::exists("PWNED"));
}

TEST_F(Interpreter, AnotherUsersBatchIsPassedOverEvenInsideABatch) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  write("DF.BAT", "touch PWNED\r\n");
  write("MENU.BAT", "touch PWNED\r\n");
  write("FIRST.BAT", "ECHO one\r\nMENU\r\nECHO after\r\n");
  for (const char* name : {"DF.BAT", "MENU.BAT"}) ASSERT_EQ(::chown(name, 65534, 65534), 0);
  EXPECT_NE(run("df -h").find("DF.BAT belongs to nobody, so it was not run"), std::string::npos);
  EXPECT_EQ(status_, 0);
  // The batch's lines are translated before they run: the note comes first.
  const std::string output = run("FIRST");
  EXPECT_TRUE(output.starts_with("zkcmd: MENU.BAT belongs to nobody, so it was not run; ")) << output;
  EXPECT_NE(output.find("\none\n"), std::string::npos) << output;
  EXPECT_TRUE(output.ends_with("after\n")) << output;
  EXPECT_FALSE(std::filesystem::exists("PWNED"));
  // The user's own batch of the same name runs.
  ASSERT_EQ(::chown("DF.BAT", 0, 0), 0);
  write("DF.BAT", "ECHO mine\r\n");
  EXPECT_EQ(run("df"), "mine\n");
}

// A start batch that writes the words it was given, one a line.
void write_fake_start_batch() {
  // printf repeats its format for each argument, so ARGS.TXT shows where the words were divided.
  // The temporary stream is closed before the permissions are set.
  std::ofstream("FAKEMENU") << "#!/bin/sh\n# ZELTIK start batch\nprintf '%s\\n' \"$@\" > ARGS.TXT\n";
  std::filesystem::permissions("FAKEMENU", std::filesystem::perms::owner_all);
}

TEST_F(Interpreter, TheStartBatchGetsTheMenuFileNameAsPlainWords) {
  write_fake_start_batch();
  // Had a shell expanded this line, ${IFS} would have supplied the blank and touch would have made
  // PWNED, while & and ; would have cut the line.
  write("DEFAULT.BAT", "ECHO OFF\r\n./FAKEMENU m$(touch${IFS}PWNED)&x;y 2 3\r\n");
  run("DEFAULT.BAT");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(test::read_file("ARGS.TXT"), "m$(touch${IFS}PWNED)&x;y\n2\n3\n");
  EXPECT_FALSE(std::filesystem::exists("PWNED"));
}

// The start batch runs DEFAULT.BAT naming itself, and the batch's last line
// names it by its bare name: it is found there, after any number of batches
// handed over to, without its folder on the PATH.
TEST_F(Interpreter, TheStartBatchIsFoundWithoutItsFolderOnThePath) {
  write_fake_start_batch();
  std::filesystem::create_directory("SUB");
  write("DEFAULT.BAT", "ECHO OFF\r\nCD SUB\r\nFIRST.BAT\r\n");
  write("FIRST.BAT", "ECHO OFF\r\nSECOND\r\n");
  write("SECOND.BAT", "ECHO OFF\r\nfakemenu ZELTIK.DAT 2 3\r\n");
  const std::string options = "--start-batch " + (dir.path() / "FAKEMENU").string();
  EXPECT_EQ(run("DEFAULT.BAT", options), "");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(test::read_file("ARGS.TXT"), "ZELTIK.DAT\n2\n3\n");
  // The start batch's DEFAULT.BAT is gone once read.
  EXPECT_FALSE(std::filesystem::exists("DEFAULT.BAT"));
  std::filesystem::remove("ARGS.TXT");
  // Without it, the bare name is a command like any other, and DEFAULT.BAT
  // stays.
  write("DEFAULT.BAT", "ECHO OFF\r\nCD SUB\r\nFIRST.BAT\r\n");
  EXPECT_NE(run("DEFAULT.BAT"), "");
  EXPECT_TRUE(std::filesystem::exists("DEFAULT.BAT"));
  EXPECT_EQ(status_, 127);
  EXPECT_FALSE(std::filesystem::exists("ARGS.TXT"));
}

// A batch handed over to runs in the same interpreter: its line, which may
// hold a typed answer, is never in a process's arguments.
TEST_F(Interpreter, ABatchHandedOverToGetsItsLineOutsideTheArguments) {
  write("DEFAULT.BAT", "ECHO OFF\r\nSECOND swordfish\r\n");
  write("SECOND.BAT", "ECHO OFF\r\ntr '\\0' ' ' < /proc/$PPID/cmdline > ARGV.TXT\r\nECHO %1\r\n");
  EXPECT_EQ(run("DEFAULT.BAT"), "swordfish\n");
  const std::string argv = test::read_file("ARGV.TXT");
  EXPECT_NE(argv.find("zkcmd"), std::string::npos);
  EXPECT_EQ(argv.find("swordfish"), std::string::npos) << argv;
}

// A utility command in a batch runs in the interpreter and the batch goes
// on after it; what it is given is never expanded by the shell.
TEST_F(Interpreter, RunsTheUtilitiesCommandsOfABatch) {
  write("A.TXT", "bytes");
  write("COPY.BAT", "ECHO not this\r\n");
  write("DEFAULT.BAT",
        "ECHO OFF\r\n@copy A.TXT B.TXT\r\nCOPY $(touch${IFS}PWNED) `touch${IFS}PWNED2`\r\n"
        "FORMAT A: /t:80 /N:18\r\nECHO after\r\n");
  EXPECT_EQ(run("DEFAULT.BAT"),
            "        1 file(s) copied\n"
            "File not found - $(touch${IFS}PWNED)\n"
            "        0 file(s) copied\n"
            "FORMAT is not available on this system; no disk was touched.\n"
            "after\n");
  EXPECT_EQ(test::read_file("B.TXT"), "bytes");
  EXPECT_FALSE(std::filesystem::exists("PWNED"));
  EXPECT_FALSE(std::filesystem::exists("PWNED2"));
  EXPECT_EQ(run("COPY A.TXT C.TXT"), "        1 file(s) copied\n");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(test::read_file("C.TXT"), "bytes");
  EXPECT_EQ(run("CHKDSK NOWHERE"), "Path not found - NOWHERE\n");
  EXPECT_EQ(status_, 1);
}

TEST_F(Interpreter, TheScriptIsNotInTheShellsArguments) {
  // $$ is the shell's own process id, so this file holds its arguments, separated by NULs that tr
  // turns into blanks.
  write("DEFAULT.BAT",
        "ECHO OFF\r\nECHO swordfish > /dev/null\r\ntr '\\0' ' ' < /proc/$$/cmdline > ARGV.TXT\r\n");
  run("DEFAULT.BAT");
  const std::string argv = test::read_file("ARGV.TXT");
  // Shows that the arguments were really captured; with an empty ARGV.TXT the next check would
  // pass for nothing.
  EXPECT_NE(argv.find("sh"), std::string::npos);
  EXPECT_EQ(argv.find("swordfish"), std::string::npos) << argv;
}

// Waits up to ten seconds for the file to appear; true once it is there.
bool appears(const std::string& name) {
  for (int waited_ms = 0; waited_ms < 10000; waited_ms += 10) {
    if (std::filesystem::exists(name)) return true;
    ::usleep(10000);
  }
  return std::filesystem::exists(name);
}

// Ctrl-C at the terminal reaches the whole foreground group: the command,
// its shell and the interpreter.
class InterruptedBatch : public Interpreter {
 protected:
  // Starts the batch and returns once its long command is about to run, when
  // the interpreter and its shell are ready for Ctrl-C.
  void start() {
    write_fake_start_batch();
    write("DEFAULT.BAT",
          "ECHO OFF\r\ntouch RUNNING.TXT\r\nsleep 20\r\n"
          "ECHO after > AFTER.TXT\r\n./FAKEMENU ZELTIK.DAT 2 3\r\n");
    const std::string zkcmd = std::string(ZELTIK_BINARY_DIR) + "/zkcmd";
    child_ = ::fork();
    if (child_ == 0) {
      ::setpgid(0, 0);
      ::execl(zkcmd.c_str(), "zkcmd", "-c", "DEFAULT.BAT", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(child_, child_);
    ASSERT_TRUE(appears("RUNNING.TXT")) << "the batch did not start";
  }
  void interrupt() { ::kill(-child_, SIGINT); }
  int wait() {
    int status = 0;
    ::waitpid(child_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  pid_t child_ = -1;
};

TEST_F(InterruptedBatch, EndsTheUsersCommandsAndStillReturnsToTheMenu) {
  start();
  interrupt();
  EXPECT_EQ(wait(), 0);
  EXPECT_EQ(test::read_file("ARGS.TXT"), "ZELTIK.DAT\n2\n3\n");
  EXPECT_FALSE(std::filesystem::exists("AFTER.TXT"));
}

TEST_F(InterruptedBatch, ASecondCtrlCWithinASecondLeavesToTheShell) {
  start();
  interrupt();
  ::usleep(200000);
  // The gap before this keeps the two apart, since pending SIGINTs are not queued and would merge
  // into one.
  interrupt();
  EXPECT_EQ(wait(), 130);
  EXPECT_FALSE(std::filesystem::exists("ARGS.TXT"));
}

}  // namespace
}  // namespace zk
