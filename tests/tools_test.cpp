/*
 * Tests the source texts from which the settings, menu, help and screen files are made, and the
 * tools that convert them both ways. The first group calls the parsers directly; they return an
 * empty string on success and otherwise a message, with the line number where one applies. The
 * BuildTools group runs the built programs through the shell and compares exit status, both output
 * streams and the files written. The last test loads the shipped files with the readers for the
 * finished formats.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "model/menu_file.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "platform/base/program_info.h"
#include "platform/help/format/help_file_format.h"
#include "platform/os/dos_files.h"
#include "tests/support/session.h"
#include "tools/menu_text.h"
#include "tools/settings_text.h"

namespace zk {
namespace {

// Labels match in upper, lower or mixed case. Colours may be given in hexadecimal or decimal, y is
// stored as 'Y', and quotation marks keep the spaces at the ends of a value while not becoming
// part of it.
TEST(SettingsText, FillsTheSettingsByLabel) {
  RunConfig c;
  const std::string problem = parse_settings_text(
      "# comment\n"
      "Menu Editing Allowed = y\n"
      "screen blank time (secs) = 120\n"
      "MENU BORDER = 0x1B\n"
      "INPUT WINDOW ENHANCED TEXT = 116\n"
      "Menu Title = \"  Spaced  \"\n"
      "Quit Password = s3cret\n",
      c);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(c.menu_editing_allowed, 'Y');
  EXPECT_EQ(c.screen_blank_time, 120);
  EXPECT_EQ(c.colour(Colour::MenuBorder), 0x1B);
  EXPECT_EQ(c.colour(Colour::InputWindowEnhancedText), 116);
  EXPECT_EQ(c.menu_title, "  Spaced  ");
  EXPECT_EQ(c.quit_password, "s3cret");
}

// The screen shows code page 437: a UTF-8 title is stored in it, as the
// menu sources are, and not as the bytes of its UTF-8 form.
TEST(SettingsText, StoresTheTextInCodePage437) {
  RunConfig c;
  ASSERT_EQ(
      parse_settings_text("Menu Title = Men\xC3\xBCs \xE2\x95\x90\nQuit Password = gr\xC3\xBC\xC3\x9F\n", c),
      "");
  // The two UTF-8 bytes C3 BC become the single byte 81, and the three bytes E2 95 90 become CD.
  EXPECT_EQ(c.menu_title, "Men\x81s \xCD");
  EXPECT_EQ(c.quit_password, "gr\x81\xE1");
}

TEST(SettingsText, ProblemsNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"Nonsense = 1\n", "line 1: unknown setting \"NONSENSE\""},
      {"\nMenu Editing Allowed = maybe\n", "line 2: the value must be Y or N"},
      {"Screen Blank Time (Secs) = 1000\n", "line 1: the value must be a number from 0 to 999"},
      {"POINTER = 256\n", "line 1: a colour must be a number from 0 to 255"},
      {"Program Start Name = NINECHARS\n", "line 1: the value is longer than 8 characters"},
      {"just words\n", "line 1: expected \"Label = value\""},
      {"Menu Title = a\n# b\nMENU title = c\n",
       "line 3: the setting \"MENU TITLE\" is given twice (first on line 1)"},
      {"Menu Title = 5 \xE2\x82\xAC\n", "line 1: the character U+20AC is not in code page 437"},
      {"Record Bytes At x = 00\n", "line 1: the offset must be a number from 0 to 526"},
  };
  for (const auto& [text, problem] : cases) {
    RunConfig c;
    EXPECT_EQ(parse_settings_text(text, c), problem);
  }
}

TEST(MenuSource, BuildsPagesAndChoices) {
  MenuBook book;
  ASSERT_EQ(parse_menu_source("page: First\n"
                              "  choice 1: One\n"
                              "    description: The first\n"
                              "    path: @ls -la | more\n"
                              "  choice 0: Ten\n"
                              "page: Second\n",
                              book),
            "");
  EXPECT_EQ(book.page_count, 2);
  // Names are filled with spaces to 30 characters, so "One" is followed by 27 of them. Choice 0 is
  // the tenth slot, not a slot before the first, and a slot that the source does not mention has a
  // name of 30 spaces.
  EXPECT_EQ(book.page(1).slot(1).name.str(), "One" + std::string(27, ' '));
  EXPECT_EQ(book.page(1).slot(1).path, "@ls -la | more");
  EXPECT_EQ(book.page(1).slot(10).name.str(), "Ten" + std::string(27, ' '));
  EXPECT_EQ(book.page(2).name, "Second");
  EXPECT_EQ(book.page(2).slot(1).name.str(), std::string(30, ' '));
}

TEST(MenuSource, ProblemsNameTheLine) {
  // The order of lines carries the structure: a choice belongs to the page above it, and a path to
  // the choice above it. A choice number may come back on another page but not on the same one. An
  // empty source has no line to blame, so its message has no number. In "Caf\xC3" the last byte
  // opens a two-byte character, but a line feed follows it.
  const std::pair<std::string, std::string> cases[] = {
      {"choice 1: x\n", "line 1: a choice needs a page: line above it"},
      {"page: p\npath: x\n", "line 2: a path needs a choice: line above it"},
      {"page: p\nchoice 11: x\n", "line 2: expected \"choice N: NAME\" with N from 0 to 9"},
      {"page: p\nchoice 1: " + std::string(31, 'n') + "\n",
       "line 2: the choice name is longer than 30 characters"},
      {"", "the menu has no page: line"},
      {"pages: x\n", "line 1: expected page:, choice N:, description: or path:"},
      {"page: p\nchoice 1: a\nchoice 2: b\nchoice 1: c\n",
       "line 4: choice 1 is given twice on this page (first on line 2)"},
      {"page: p\nchoice 1: a\n  path: echo \xE2\x82\xAC\n",
       "line 3: the character U+20AC is not in code page 437"},
      {"page: Caf\xC3\n", "line 1: the text is not UTF-8"},
  };
  for (const auto& [text, problem] : cases) {
    MenuBook book;
    EXPECT_EQ(parse_menu_source(text, book), problem);
  }
}

TEST(SettingsText, ChangesOnlyTheLabelsItGives) {
  RunConfig shipped;
  ASSERT_EQ(parse_settings_text(shipped_settings_text(), shipped), "");
  // The second text is parsed over a copy of the full settings, so labels it leaves out must keep
  // their values.
  RunConfig changed = shipped;
  ASSERT_EQ(parse_settings_text("POINTER = 0x4E\n", changed), "");
  EXPECT_EQ(changed.colour(Colour::Pointer), 0x4E);
  const auto pointer = static_cast<std::size_t>(Colour::Pointer);
  // With the one changed colour put back, both configurations should be equal. Storing each with
  // the same empty menu and the same key then compares all that goes into the record at once, so
  // an unwanted change to another stored setting shows up as different bytes.
  changed.colours[pointer] = shipped.colours[pointer];
  const MenuBook start;
  shipped.store_record(start, scramble_key());
  changed.store_record(start, scramble_key());
  EXPECT_EQ(changed.record, shipped.record);
}

TEST(MenuSource, StoresTheTextInCodePage437) {
  MenuBook book;
  // 30 characters fit a choice name however many bytes their UTF-8 takes.
  std::string source = "page: Caf\xC3\xA9 \xE2\x95\x90\nchoice 1: ";
  for (int i = 0; i < 30; ++i) source += "\xC3\xA9";
  source += "\n  description: \xC2\xBD \xCE\xA3\n";
  ASSERT_EQ(parse_menu_source(source, book), "");
  EXPECT_EQ(book.page(1).name, "Caf\x82 \xCD");
  // Each C3 A9 becomes the one byte 82, so 60 bytes of source fill the 30 places exactly and leave
  // no room for padding.
  EXPECT_EQ(book.page(1).slot(1).name.str(), std::string(30, '\x82'));
  EXPECT_EQ(book.page(1).slot(1).description, "\xAB \xE4");
}

// The built tools, run as a user runs them in a directory of their own.
class BuildTools : public testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string out;
    std::string err;
  };
  // Runs a tool through the shell and collects its results from two files in the current
  // directory. The shell splits the arguments at spaces, so a path must not contain any. Input
  // comes from /dev/null, so that a tool which reads it meets the end at once instead of waiting.
  Outcome run(const std::string& tool, const std::string& arguments) {
    const std::string command =
        std::string(ZELTIK_BINARY_DIR) + "/" + tool + " " + arguments + " >OUT.TXT 2>ERR.TXT </dev/null";
    const int status = std::system(command.c_str());
    // The exit code has a meaning only if the process ended normally; otherwise the status is -1,
    // which no expected value matches.
    Outcome outcome{.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    .out = test::read_file("OUT.TXT"),
                    .err = test::read_file("ERR.TXT")};
    // Removed after reading, so that the directory keeps only what the test and the tool wrote
    // under other names.
    std::filesystem::remove("OUT.TXT");
    std::filesystem::remove("ERR.TXT");
    return outcome;
  }
  // googletest builds a new fixture for each TEST_F, so plain names such as my.settings do not
  // meet between tests. Within one test the files stay from case to case.
  test::TempDir dir;
};

TEST_F(BuildTools, RefuseAFaultyLineNamingFileAndLine) {
  struct Case {
    const char* what;
    const char* tool;
    const char* source_name;
    std::string source;
    std::string message;
  };
  // The last two sources hold terminal sequences. The message repeats the faulty word, so its
  // control characters must arrive as ^[ and ^G. The settings label is also turned to upper case,
  // while the screen keyword keeps its own.
  const Case cases[] = {
      {"an unknown label", "zkcfg", "my.settings", "Menu Title = Mine\n\nColour Of Sky = 0x1B\n",
       "zkcfg: my.settings, line 3: unknown setting \"COLOUR OF SKY\"\n"},
      {"a label given twice", "zkcfg", "my.settings",
       "Menu Title = Mine\nPointer = 0x1E\nmenu title = Yours\n",
       "zkcfg: my.settings, line 3: the setting \"MENU TITLE\" is given twice (first on line 1)\n"},
      {"a character without a CP437 form", "zkmenu", "my.menu",
       "page: Money\nchoice 1: Prices in \xE2\x82\xAC\n",
       "zkmenu: my.menu, line 2: the character U+20AC is not in code page 437\n"},
      {"a choice number given twice", "zkmenu", "my.menu",
       "page: One\nchoice 1: a\npage: Two\nchoice 0: b\n  path: ls\nchoice 0: c\n",
       "zkmenu: my.menu, line 6: choice 0 is given twice on this page (first on line 4)\n"},
      {"a label with a terminal title change", "zkcfg", "my.settings", "\x1B]2;owned\x07 = 1\n",
       "zkcfg: my.settings, line 1: unknown setting \"^[]2;OWNED^G\"\n"},
      {"a keyword with a clipboard write", "zkscreen", "my.screen", "\x1B]52;c;ZWNobw==\x07\n",
       "zkscreen: my.screen, line 1: unknown keyword \"^[]52;c;ZWNobw==^G\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_file(c.source_name, c.source);
    const Outcome outcome = run(c.tool, std::string(c.source_name) + " OUTPUT");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.message);
    // A refused source must leave no output file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists("OUTPUT"));
  }
}

TEST_F(BuildTools, OneSettingsLineMakesTheShippedConfigurationWithThatChange) {
  test::write_file("my.settings", "Menu Title = My Own Menus\n");
  // Without a second argument zkcfg writes to kRunConfigFile, which is read back below.
  const Outcome outcome = run("zkcfg", "my.settings");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const auto made = dos::read_binary(kRunConfigFile);
  const auto shipped = dos::read_binary(std::string(ZELTIK_SHIPPED_DIR) + "/ZK-RUN.CFG");
  // Both reads must have succeeded before the values are dereferenced.
  ASSERT_TRUE(made && shipped);
  // Every setting as read back, stored anew from a clean record.
  const auto settings = [](const std::string& bytes, std::string_view title) {
    RunConfig config;
    config.load_record(bytes, scramble_key());
    if (!title.empty()) config.menu_title = title;
    // Clears the record before storing. Without this, bytes from the loaded file that no setting
    // covers could remain and make equal settings compare as different.
    config.record = {};
    config.store_record(MenuBook(), scramble_key());
    return config.record;
  };
  // Only the shipped side gets its title replaced. The made file is taken as it is, so equality
  // shows that the title is the one setting that changed.
  EXPECT_EQ(settings(*made, ""), settings(*shipped, "My Own Menus"));
  RunConfig config;
  config.load_record(*made, scramble_key());
  EXPECT_EQ(config.menu_title, "My Own Menus");
  EXPECT_EQ(config.menu_program_path, "MENU");
  EXPECT_EQ(config.colour(Colour::SelectedChoiceText), 0x70);
}

TEST_F(BuildTools, ExplainThemselves) {
  // The four tools share their exit codes: 0 for help and version, 2 for a wrong command line, and
  // 1 for a source that cannot be read. Help goes to standard output, refusals to standard error.
  for (const char* tool : {"zkcfg", "zkmenu", "zkscreen", "zkhelp"}) {
    SCOPED_TRACE(tool);
    const Outcome help = run(tool, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(std::string("usage: ") + tool + " ")) << help.out;
    EXPECT_NE(help.out.find("\nExamples:\n  "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n       " + std::string(tool) + " --text FILE [SOURCE]\n"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = run(tool, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(tool) + " " + std::string(kZeltikVersion) + "\n");

    const Outcome bad_usage = run(tool, "--verbose SOURCE OUTPUT");
    EXPECT_EQ(bad_usage.status, 2);
    EXPECT_EQ(bad_usage.out, "");
    const std::string refusal = std::string(tool) + ": unknown option --verbose\nusage: " + tool;
    EXPECT_TRUE(bad_usage.err.starts_with(refusal)) << bad_usage.err;
    EXPECT_TRUE(bad_usage.err.ends_with("Try '" + std::string(tool) + " --help' for more information.\n"));

    const Outcome missing = run(tool, "NO-SUCH-SOURCE OUTPUT");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, std::string(tool) + ": cannot read NO-SUCH-SOURCE\n");
  }
  // zkmenu needs both a source and an output, unlike zkcfg, which accepts the source alone. After
  // --text it takes one or two names, so none and three are both refused.
  EXPECT_EQ(run("zkmenu", "ONLY-ONE").status, 2);
  EXPECT_EQ(run("zkmenu", "--text").status, 2);
  EXPECT_EQ(run("zkmenu", "--text A B C").status, 2);
}

TEST_F(BuildTools, TextOfAShippedFileMakesItAgain) {
  // The loop reuses the names SOURCE, MADE and NAMED. zkcfg stands first, so NAMED does not exist
  // yet when its permissions matter; a file left by another tool could keep the permissions it
  // already had.
  const std::pair<const char*, const char*> files[] = {
      {"zkcfg", "ZK-RUN.CFG"}, {"zkmenu", "ZELTIK.DAT"}, {"zkhelp", "ZELTIK.HLP"}, {"zkscreen", "SCRN1.OVL"}};
  for (const auto& [tool, name] : files) {
    SCOPED_TRACE(tool);
    const std::string file = std::string(ZELTIK_SHIPPED_DIR) + "/" + name;
    const Outcome text = run(tool, "--text " + file);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    test::write_file("SOURCE", text.out);
    ASSERT_EQ(run(tool, "SOURCE MADE").status, 0);
    // File to text and back to file must give the same bytes, which is stricter than giving the
    // same settings or menus.
    EXPECT_EQ(dos::read_binary("MADE"), dos::read_binary(file));
    // Named, the source goes to the file; the settings with their passwords
    // are for their owner only.
    ASSERT_EQ(run(tool, "--text MADE NAMED").status, 0);
    EXPECT_EQ(test::read_file("NAMED"), text.out);
    const auto permissions = std::filesystem::status("NAMED").permissions() & std::filesystem::perms::all;
    if (std::string(tool) == "zkcfg") {
      EXPECT_EQ(permissions & std::filesystem::perms::group_read, std::filesystem::perms::none);
    }
  }
}

TEST_F(BuildTools, TextThatWouldNotGiveTheBytesBackIsSaid) {
  // A page that ends in an empty line: the help source drops such lines.
  const std::size_t text_at = 7 + 2 * help_file::kRecordSize;
  // "*Index\n" takes 7 bytes and two index records follow, so the page text starts at 7 plus two
  // record sizes. The second record carries kEndOfIndex and only closes the index.
  test::write_file("ODD.HLP", "*Index\n" + help_file::encode_record({1, "A", text_at}) +
                                  help_file::encode_record({0, "", help_file::kEndOfIndex}) + "text\n\n*E\n");
  const Outcome odd = run("zkhelp", "--text ODD.HLP");
  EXPECT_EQ(odd.status, 1);
  // The text is still written, although without the empty line, and status 1 with the message
  // tells that it is not exact. The configuration below has the wrong size and gives no text at
  // all.
  EXPECT_NE(odd.out.find("@category 1 A\ntext\n"), std::string::npos) << odd.out;
  EXPECT_EQ(odd.err,
            "zkhelp: ODD.HLP: the text does not give these bytes back exactly; the file holds "
            "something its source form cannot say\n");
  test::write_file("SHORT.CFG", "short");
  const Outcome short_config = run("zkcfg", "--text SHORT.CFG");
  EXPECT_EQ(short_config.status, 1);
  EXPECT_EQ(short_config.err, "zkcfg: SHORT.CFG, not a run configuration: it holds 5 bytes, not 527\n");
  EXPECT_EQ(short_config.out, "");
}

// A write that fails (a full device, the file size limit) is reported with
// status 1, whether the text goes to standard output or to a file.
TEST_F(BuildTools, AFailedWriteIsReported) {
  const std::string zkmenu = std::string(ZELTIK_BINARY_DIR) + "/zkmenu";
  const std::string menu = std::string(ZELTIK_SHIPPED_DIR) + "/ZELTIK.DAT";
  // /dev/full refuses every write as if the disk were full. Passing the size set by ulimit sends
  // SIGXFSZ, which by default ends a process, so status 1 with a message also requires that the
  // tool survives the signal and notices the failed write.
  const struct {
    std::string command;
    std::string err;
  } cases[] = {
      {zkmenu + " --text " + menu + " >/dev/full", "zkmenu: cannot write the text\n"},
      {"ulimit -f 1; " + zkmenu + " --text " + menu + " >OUT.TXT", "zkmenu: cannot write the text\n"},
      {"ulimit -f 1; " + zkmenu + " --text " + menu + " NAMED", "zkmenu: cannot write NAMED\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The inner sh keeps the ulimit away from the test program itself. The error redirection is
    // appended inside the quotes, so it applies to zkmenu, the last command on the line.
    const int status = std::system(("sh -c '" + c.command + " 2>ERR.TXT'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(test::read_file("ERR.TXT"), c.err);
  }
}

TEST(ShippedFiles, LoadAsTheProgramReadsThem) {
  const auto config_bytes = dos::read_binary(std::string(ZELTIK_SHIPPED_DIR) + "/ZK-RUN.CFG");
  ASSERT_TRUE(config_bytes);
  EXPECT_EQ(config_bytes->size(), kRunConfigSize);
  RunConfig config;
  config.load_record(*config_bytes, scramble_key());
  EXPECT_FALSE(config.menu_title.empty());
  EXPECT_TRUE(config.menu_choice_password.empty());
  // Colour entries count from 1 up to and including kColourCount, so index 0 is not checked.
  for (int entry = 1; entry <= kColourCount; ++entry) {
    EXPECT_NE(config.colours[static_cast<std::size_t>(entry)], 0) << entry;
  }
  const auto menu_text = dos::read_text(std::string(ZELTIK_SHIPPED_DIR) + "/ZELTIK.DAT");
  ASSERT_TRUE(menu_text);
  MenuBook book;
  // A result that tests as false means that the menu was read without a problem.
  EXPECT_FALSE(parse_menu_text(*menu_text, book));
  EXPECT_GE(book.page_count, 2);
}

}  // namespace
}  // namespace zk
