/*
 * Feeds menu file text to the parser and book contents to the formatter, then compares what comes
 * out character for character. The format is one count line followed by 31 lines a page: a name,
 * then name, description and path for ten slots. The parser returns an empty result on success and
 * otherwise a fault that carries a line number and a message. Good input is checked through the
 * book it fills, bad input through the fault and through the book staying as it was.
 */
#include <gtest/gtest.h>

#include "model/menu_file.h"

namespace zk {
namespace {

// A page as the menu file holds it: the name and 30 lines of slots, with
// names as short as given (the reader pads them).
std::string page_text(const std::string& name, const std::string& first_choice) {
  // These are the page name and the three lines of slot 1. The loop adds three empty lines for
  // slots 2 to 10, so a page is 4 + 27 = 31 lines, which the line numbers in the fault cases
  // depend on.
  std::string text = name + "\n" + first_choice + "\nfirst description\nfirst path\n";
  for (int slot = 2; slot <= 10; ++slot) text += "\n\n\n";
  return text;
}

// The page count is not set here, so the expected leading "1" is the count a new book holds.
TEST(MenuFile, WriterWritesCountAndEveryFieldAsHeld) {
  MenuBook book;
  book.page(1).name = "Tools";
  book.page(1).slot(1).set_name("Edit");
  book.page(1).slot(1).description = "Edit a file";
  book.page(1).slot(1).path = "vi #";
  const std::string text = format_menu_text(book);

  // The slot pads its name when it is set: "Edit" is 4 characters, so 26 blanks follow to make 30.
  // The page name, description and path go out without padding.
  std::string expected = "1\nTools\nEdit" + std::string(26, ' ') + "\nEdit a file\nvi #\n";
  for (int slot = 2; slot <= 10; ++slot) expected += std::string(30, ' ') + "\n\n\n";
  EXPECT_EQ(text, expected);
  // One count line and 31 page lines make 32 line ends, the last line having one too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 32);
}

// The fields are filled to their limits of 40, 30, 76 and 76 characters, in the last slot of the
// last page. A limit that is one too small, or a line skipped on the way, would show here.
TEST(MenuFile, ReadsBackWhatWasWritten) {
  MenuBook book;
  book.page_count = 3;
  book.page(3).name = std::string(40, 'p');
  book.page(3).slot(10).set_name(std::string(30, 'n'));
  book.page(3).slot(10).description = std::string(76, 'd');
  book.page(3).slot(10).path = std::string(76, 'x');
  MenuBook read;
  ASSERT_FALSE(parse_menu_text(format_menu_text(book), read));
  EXPECT_EQ(read.page_count, 3);
  // Comparing the two texts covers the fields of the three pages at once, including the empty
  // ones.
  EXPECT_EQ(format_menu_text(read), format_menu_text(book));
}

struct ReaderCase {
  const char* what;
  std::string text;
  int pages;
  std::string page1_name;
  std::string first_name;  // slot 1 of page 1, as held
  // With one page this is the name of page 1 again; with more, it shows that the reader found the
  // start of the last page.
  std::string last_page_name;
};

TEST(MenuFile, ReaderEdgeCases) {
  const std::string padded_short = "Short" + std::string(25, ' ');
  const ReaderCase cases[] = {
      {"short names are padded to 30", "1\n" + page_text("P", "Short"), 1, "P", padded_short, "P"},
      {"count then line end", "3\n" + page_text("A", "Short") + page_text("B", "x") + page_text("C", "y"), 3,
       "A", padded_short, "C"},
      {"count with three trailing blanks",
       "3   \n" + page_text("A", "Short") + page_text("B", "x") + page_text("C", "y"), 3, "A", padded_short,
       "C"},
      {"leading white space before the count", "  \n 1\n" + page_text("P", "Short"), 1, "P", padded_short,
       "P"},
      {"a file that ends early leaves the rest empty", "2\n" + page_text("A", "Short"), 2, "A", padded_short,
       ""},
      {"a file that ends inside a page", "1\nOnly the name", 1, "Only the name", std::string(30, ' '),
       "Only the name"},
  };
  // With "2\n" and text for one page, the reader still accepts the file: page 2 exists, its name
  // is "" and its slot names are 30 blanks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBook book;
    ASSERT_FALSE(parse_menu_text(c.text, book));
    EXPECT_EQ(book.page_count, c.pages);
    EXPECT_EQ(book.page(1).name, c.page1_name);
    EXPECT_EQ(book.page(1).slot(1).name.str(), c.first_name);
    EXPECT_EQ(book.page(c.pages).name, c.last_page_name);
    // Every name the file did not supply is 30 blanks.
    EXPECT_EQ(book.page(c.pages).slot(10).name.str(), std::string(30, ' '));
  }
}

TEST(MenuFile, ShortNamesAreWrittenBackPadded) {
  MenuBook book;
  ASSERT_FALSE(parse_menu_text("1\n" + page_text("P", "Short"), book));
  // The line ends on both sides make the search match a whole line, so a name padded too little or
  // too much is not found.
  EXPECT_NE(format_menu_text(book).find("\nShort" + std::string(25, ' ') + "\n"), std::string::npos);
}

struct FaultCase {
  const char* what;
  std::string text;
  int line;
  std::string message;
};

TEST(MenuFile, MalformedFilesAreRefusedWithLineAndReason) {
  const std::string page = page_text("P", "Name");
  const FaultCase cases[] = {
      {"count not a number", "abc\n" + page, 1, "the page count \"abc\" is not a number"},
      {"empty file", "", 1, "the page count \"\" is not a number"},
      {"count zero", "0\n" + page, 1, "the page count 0 is outside 1 to 10"},
      {"count eleven", "11\n" + page, 1, "the page count 11 is outside 1 to 10"},
      {"negative count", "-2\n" + page, 1, "the page count -2 is outside 1 to 10"},
      {"count beyond any integer", "2147483648\n" + page, 1, "the page count 2147483648 is outside 1 to 10"},
      {"count with leading zeros", "0012\n" + page, 1, "the page count 0012 is outside 1 to 10"},
      {"count after blank lines", "\n\nx\n", 3, "the page count \"x\" is not a number"},
      {"page name of 41", "1\n" + std::string(41, 'p') + "\n", 2,
       "the page name is longer than 40 characters"},
      {"name of 31", "1\nP\n" + std::string(31, 'n') + "\n", 3,
       "the choice name is longer than 30 characters"},
      {"description of 77", "1\nP\nName\n" + std::string(77, 'd') + "\n", 4,
       "the choice description is longer than 76 characters"},
      {"path of 77 on page 2", "2\n" + page + "Q\nName\nd\n" + std::string(77, 'x') + "\n", 36,
       "the choice path is longer than 76 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBook book;
    // A marker that the parser would overwrite if it filled the caller's book before the whole
    // text had passed its checks.
    book.page(1).name = "untouched";
    const auto fault = parse_menu_text(c.text, book);
    // An assertion that stops the test, because the next lines dereference the fault.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, c.line);
    EXPECT_EQ(fault->what, c.message);
    EXPECT_EQ(book.page(1).name, "untouched");
  }
}

}  // namespace
}  // namespace zk
