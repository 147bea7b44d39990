/*
 * Checks that help source compiles into the bytes a help file holds, and that faulty source is
 * refused with a message naming the line. Text goes through parse_help_source into HelpCategory
 * values and through compile_help_file into bytes, which HelpFile reads back. A find call leaves
 * the file at the start of a category's text and read_pages reads on from there, so each reading
 * needs its own find first. The last test holds the shipped help file against the shipped source
 * in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/help/format/help_file.h"
#include "platform/help/format/help_source.h"
#include "platform/os/dos_files.h"

namespace zk {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// The pages of the category the file stands at, read back line by line.
Pages read_pages(HelpFile& file) {
  // One page is there from the start because *P stands between pages: text without a mark gives
  // one page, text with one *P gives two.
  Pages pages(1);
  while (const auto line = file.read_line()) {
    if (line->starts_with("*E")) break;
    if (line->starts_with("*P")) {
      pages.emplace_back();
      continue;
    }
    EXPECT_TRUE(line->ends_with('\n'));
    pages.back().emplace_back(line->substr(0, line->size() - 1));
  }
  return pages;
}

// The comment, the blank lines and the trailing spaces vanish, a doubled backslash becomes one,
// and the UTF-8 bytes C3 A9 become 82 hex, the same letter in code page 437. The ^ marks stay as
// written, doubled ones included, since the viewer interprets them.
TEST(HelpSource, CompilesToAFileWhoseCategoriesAndPagesReadBack) {
  std::vector<HelpCategory> categories;
  ASSERT_EQ(parse_help_source("# a comment\n"
                              "\n"
                              "@category 7 First Topic\n"
                              "Caf\xC3\xA9 ^second^, a ^^ and a \\\\   \n"
                              "\\# not a comment\n"
                              "\\tTabbed, \\eIbright\\eI, \\eA\\x4Fred\n"
                              "\n"
                              "@page\n"
                              "\\@ page two\n"
                              "@category 300 Second\n"
                              "only page\n",
                              categories),
            "");
  // The literal is split after \x1b because the A that follows is a hexadecimal digit and would be
  // taken into the escape.
  const Pages first = {{"Caf\x82 ^second^, a ^^ and a \\", "# not a comment",
                        "\tTabbed, \x1bIbright\x1bI, \x1b"
                        "A\x4Fred"},
                       {"@ page two"}};
  const Pages second = {{"only page"}};
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].name, "First Topic");
  EXPECT_EQ(categories[0].pages, first);
  EXPECT_EQ(categories[1].number, 300);

  HelpFile file(compile_help_file(categories));
  ASSERT_TRUE(file.find_number(7));
  EXPECT_EQ(read_pages(file), first);
  ASSERT_TRUE(file.find_name("SECOND"));
  EXPECT_EQ(read_pages(file), second);
  ASSERT_TRUE(file.find_name("first topic"));
  EXPECT_EQ(read_pages(file), first);
  EXPECT_FALSE(file.find_number(8));
  EXPECT_FALSE(file.find_name("Third"));
}

TEST(HelpSource, ProblemsNameTheLine) {
  const std::string head = "@category 1 A\n";
  std::string seventeen_lines;
  for (int i = 0; i < 17; ++i) seventeen_lines += "line\n";
  // Several sources lie one step past a limit: 65536, a name of 30 characters, a 17th line, 62
  // columns. Width is counted as shown: \eD*\x3E repeats the star 3E hex, or 62, times, and eight
  // tabs reach column 64. The 79 carets break the byte limit instead, since a doubled ^ takes one
  // column.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the help source has no @category line"},
      {"text\n", "line 1: a line of text needs a @category line above it"},
      {"@pages\n", "line 1: expected @category NUMBER NAME or @page"},
      {"@category x A\n", "line 1: expected @category NUMBER NAME with a NUMBER from 1 to 65535"},
      {"@category 65536 A\n", "line 1: expected @category NUMBER NAME with a NUMBER from 1 to 65535"},
      {"@category 1\n", "line 1: the category needs a name"},
      {"@category 1 " + std::string(30, 'n') + "\n", "line 1: the name is longer than 29 characters"},
      {head + "x\n@category 1 B\n", "line 3: category 1 is there already"},
      {head + "x\n@category 2 a\n", "line 3: a category named a is there already"},
      {head, "line 1: the page that ends here is empty"},
      {head + "x\n@page\n\n@category 2 B\nx\n", "line 5: the page that ends here is empty"},
      {head + seventeen_lines, "line 18: a page holds at most 16 lines"},
      {head + std::string(62, 'x') + "\n", "line 2: the line is wider than the help window's 61 columns"},
      {head + "\\eD*\\x3E\n", "line 2: the line is wider than the help window's 61 columns"},
      {head + "\\t\\t\\t\\t\\t\\t\\t\\tx\n", "line 2: the line is wider than the help window's 61 columns"},
      {head + std::string(79, '^') + "\n",
       "line 2: the line is longer than the 78 bytes a help file line holds"},
      {head + "*Page\n",
       "line 2: a line of text may not begin with *P or *E, which mark a page's and a category's end"},
      {head + "*e\n",
       "line 2: a line of text may not begin with *P or *E, which mark a page's and a category's end"},
      {head + "see ^A\n", "line 2: a cross-reference lacks its closing ^"},
      {head + "see ^B^\n", "line 2: the cross-reference ^B^ names no category"},
      {head + "\\tsee ^A^\n",
       "line 2: a cross-reference may not follow a tab, a control character or an escape on its line"},
      {head + "C:\\DOS\n", "line 2: unknown escape \\D (a backslash is written \\\\)"},
      {head + "\\x4\n", "line 2: \\x needs two hexadecimal digits"},
      {head + "\\x0A\n", "line 2: a line of text cannot hold a line feed"},
      {head + "\xE2\x82\xAC\n", "line 2: the character U+20AC is not in code page 437"},
      {head + "\xC3\n", "line 2: the text is not UTF-8"},
  };
  for (const auto& [source, problem] : cases) {
    SCOPED_TRACE(source);
    // A fresh vector for each source, so that no category of an earlier case can count as a
    // duplicate.
    std::vector<HelpCategory> categories;
    EXPECT_EQ(parse_help_source(source, categories), problem);
  }
}

TEST(HelpSource, TheShippedHelpFileHoldsTheShippedSourceWithEveryCategoryTheProgramSets) {
  const auto source = dos::read_text(ZELTIK_SOURCE_DIR "/data/zeltik.help");
  ASSERT_TRUE(source);
  std::vector<HelpCategory> categories;
  ASSERT_EQ(parse_help_source(*source, categories), "");
  const auto shipped = dos::read_binary(ZELTIK_SHIPPED_DIR "/ZELTIK.HLP");
  ASSERT_TRUE(shipped);
  HelpFile file(*shipped);
  for (const HelpCategory& category : categories) {
    SCOPED_TRACE(category.name);
    ASSERT_TRUE(file.find_name(category.name));
    // Name and number must lead to the same text. The second find also puts the file where
    // read_pages has to begin.
    const std::size_t by_name = file.position();
    ASSERT_TRUE(file.find_number(category.number));
    EXPECT_EQ(file.position(), by_name);
    EXPECT_EQ(read_pages(file), category.pages);
  }
  // Asks for 1 to 16, 18, 20, 22 to 34, 40 and 43 to 51. The final checks go on after a failure,
  // so one run names each missing number.
  std::vector<int> needed = {18, 20};
  for (int n = 1; n <= 16; ++n) needed.push_back(n);
  for (int n = 22; n <= 34; ++n) needed.push_back(n);
  // The utilities panel and its dialogs.
  needed.push_back(40);
  for (int n = 43; n <= 51; ++n) needed.push_back(n);
  for (const int number : needed) EXPECT_TRUE(file.find_number(number)) << "category " << number;
}

}  // namespace
}  // namespace zk
