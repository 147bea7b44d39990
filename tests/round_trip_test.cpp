// The build tools' way back: the readable source of a file turns into the
// same bytes again, and the source written from those bytes is the same
// source, for the shipped files and for a table of edge cases.

#include <gtest/gtest.h>

#include <functional>

#include "model/menu_file.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "platform/help/format/help_file_format.h"
#include "platform/help/format/help_source.h"
#include "platform/os/dos_files.h"
#include "tools/menu_text.h"
#include "tools/screen_source.h"
#include "tools/settings_text.h"

namespace zk {
namespace {

using Translation = std::function<std::string(std::string_view, std::string&)>;

// bytes -> text -> bytes gives the same bytes; text -> bytes -> text the same text.
void expect_round_trip(const std::string& bytes, const Translation& compile, const Translation& source_of) {
  std::string text;
  // source_of and compile return a problem text, empty on success. The ASSERTs leave only this
  // helper, so a caller looping over cases goes on to its next one.
  ASSERT_EQ(source_of(bytes, text), "");
  std::string again;
  ASSERT_EQ(compile(text, again), "") << text;
  // An EXPECT, so that after a difference in the bytes the second half below still runs; the
  // source text is printed because it is what a maintainer needs to find the differing line.
  EXPECT_EQ(again, bytes) << text;
  std::string text_again;
  // The second text is written from the compiled bytes, not from the original ones, so it shows
  // that compiling and writing back settle on the same source.
  ASSERT_EQ(source_of(again, text_again), "");
  EXPECT_EQ(text_again, text);
}

// A file that cannot be read fails the test here under its own name and yields an empty string, so
// the caller needs no check of its own.
std::string shipped(const char* name) {
  const auto bytes = dos::read_binary(std::string(ZELTIK_SHIPPED_DIR) + "/" + name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// The bytes a menu file has on disk: the formatted text passed through the DOS text conversion,
// which is the form menu_source_of_file takes.
std::string menu_file(const MenuBook& book) { return dos::to_dos_text(format_menu_text(book)); }

TEST(RoundTrip, MenuFiles) {
  struct Case {
    const char* what;
    std::function<void(MenuBook&)> fill;
  };
  const Case cases[] = {
      {"empty fields",
       [](MenuBook& b) {
         // Page 2 is used below, so the count is raised first. Each filled slot has just one of
         // its fields set, which means the source must carry a description or a path that has no
         // name beside it.
         b.page_count = 2;
         b.page(1).slot(3).description = "a description without a name";
         b.page(1).slot(10).path = "@ls";
         b.page(2).name = "Only a name";
       }},
      {"ten pages",
       [](MenuBook& b) {
         b.page_count = kMaxPages;
         for (int p = 1; p <= kMaxPages; ++p) {
           b.page(p).name = "Page " + std::to_string(p);
           // Page p fills slot p, so each page has a different slot in use, up to slot 10 on page
           // 10. There p % 10 gives 0 and the name is "Choice 0", matching the key that picks the
           // tenth choice.
           b.page(p).slot(p).set_name("Choice " + std::to_string(p % 10));
           b.page(p).slot(p).path = "echo " + std::to_string(p);
         }
       }},
      {"code page 437 above 127",
       [](MenuBook& b) {
         b.page(1).name = "Caf\x82 \xC9\xCD\xBB";
         // The literal is split because a hex escape takes in as many hex digits as follow:
         // without the break, the e after \xE1 would become part of the number.
         b.page(1).slot(1).set_name(
             "Gr\x81\xE1"
             "e \xB0\xB1\xB2\xDB");
         // \xFF is the no-break space of code page 437, which must not come back as an ordinary
         // blank.
         b.page(1).slot(1).description = "\xE0\xE1\xE2 \x9C\x9D \xFF nbsp";
         b.page(1).slot(1).path = "echo \x9C\xAE\xAF";
       }},
      {"blanks at the ends",
       [](MenuBook& b) {
         // Blanks at either end would be lost in a plain "key: value" line; the form with bars,
         // tested further down, keeps them. The path begins with a tab rather than a blank.
         b.page(1).name = " padded page ";
         b.page(1).slot(2).set_name("   indented");
         b.page(1).slot(2).description = "trailing  ";
         b.page(1).slot(2).path = "\tcat a";
       }},
      {"colons, bars, quotes and hashes in values",
       [](MenuBook& b) {
         // The values here hold the characters the source itself uses as marks: the bar that
         // encloses a value, the colon after a key and the hash. A page named just "|" is the
         // shortest such value.
         b.page(1).name = "|";
         b.page(1).slot(4).set_name("#not a comment: really");
         b.page(1).slot(4).description = "a|b| and c:d";
         b.page(1).slot(4).path = "\"my prog\" \"arg\" | tee a:b #";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuBook book;
    // The clearing comes before fill, since after it the values of the case would be gone.
    book.page(1).clear();
    c.fill(book);
    expect_round_trip(menu_file(book), compile_menu_source, menu_source_of_file);
  }
  SCOPED_TRACE("the shipped ZELTIK.DAT");
  expect_round_trip(shipped("ZELTIK.DAT"), compile_menu_source, menu_source_of_file);
}

TEST(RoundTrip, MenuSourceKeepsBlanksBetweenBars) {
  MenuBook book;
  // Both ways of giving a value appear here: between bars, where the blanks count, and after a
  // colon, as for the path.
  ASSERT_EQ(parse_menu_source("page| p |\nchoice 1|  one|\n  description|d  |\n  path: x\n", book), "");
  EXPECT_EQ(book.page(1).name, " p ");
  // A choice name is stored padded to 30 characters: the 5 of "  one" and 25 blanks. The page name
  // and the description keep the length they were given.
  EXPECT_EQ(book.page(1).slot(1).name, "  one" + std::string(25, ' '));
  EXPECT_EQ(book.page(1).slot(1).description, "d  ");
  // An opening bar without a closing one is refused with its line number, rather than the bar
  // being taken as part of the name.
  EXPECT_EQ(parse_menu_source("page| p\n", book), "line 1: a value begun with | must end with | on its line");
}

// A run configuration as the program would store it: the shipped settings,
// changed, saved onto the record read before.
std::string run_config(const std::function<void(RunConfig&, MenuBook&)>& change) {
  std::string record;
  EXPECT_EQ(compile_settings_text(shipped_settings_text(), record), "");
  RunConfig config;
  // Loading and storing must use the same key, or the passwords would not survive the way through
  // the record.
  config.load_record(record, scramble_key());
  // store_record also takes the place to save from a book; a change that leaves this one alone
  // saves the place of a fresh book.
  MenuBook book;
  change(config, book);
  config.store_record(book, scramble_key());
  return std::string(config.record.begin(), config.record.end());
}

TEST(RoundTrip, RunConfigurations) {
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
  };
  const Case cases[] = {
      {"the shipped ZK-RUN.CFG", [] { return shipped("ZK-RUN.CFG"); }},
      {"passwords and code page 437",
       [] {
         return run_config([](RunConfig& c, MenuBook&) {
           c.use_run_password = 'Y';
           c.menu_choice_password = "s3cret";
           // The password holds " = " and quotes, the very characters that part a key from its
           // value in the settings text, so the reader must not split or unquote it wrongly.
           c.edit_modify_password = "\x82t\xE9 = \"x\"";
           c.quit_password = std::string(20, 'q');
           c.menu_title = "Men\x81s \xCD\xCD\xB9";
         });
       }},
      {"texts shortened after a longer one, and the position of the last save",
       [] {
         RunConfig c;
         std::string first = run_config([](RunConfig& config, MenuBook&) {
           config.menu_title = "A much longer title than the next one";
           config.quit_password = "longer password";
         });
         // The second save goes onto the record of the first, so whatever the shorter texts leave
         // standing of the longer ones has to come through the round trip as well.
         c.load_record(first, scramble_key());
         c.menu_title = "Short";
         c.quit_password = "pw";
         MenuBook book;
         // The page, choice and file name of the last save differ here from those of a fresh book,
         // so the text must carry them too.
         book.current_page = 3;
         book.current_choice = 7;
         book.menu_file_name = "OTHER.DAT";
         c.store_record(book, scramble_key());
         return std::string(c.record.begin(), c.record.end());
       }},
      {"quotes, blanks at the ends and empty values",
       [] {
         return run_config([](RunConfig& c, MenuBook&) {
           c.menu_title = "\"quoted\"";
           c.f9_command_options = "  -la ";
           c.program_start_name = "";
           c.screen_blank_time = 0;
           // A value of one quote mark alone: it must not be read as the start of a quoted value.
           c.f10_dos_command = "\"";
         });
       }},
      {"bytes the settings cannot say",
       [] {
         // The bytes are patched directly in the record, since no settings line can express them.
         // They have to travel as "Record Bytes At" lines, the form tested below.
         std::string bytes = shipped("ZK-RUN.CFG");
         bytes[0] = 'y';                  // a switch neither Y nor N
         bytes[25] = '\x01';              // a colour's high byte
         bytes[135] = '\t';               // a control character in the title
         bytes[20] = bytes[21] = '\xFF';  // a blank time of -1
         bytes[500] = 'x';                // the unused tail
         return bytes;
       }},
      {"a record of zeros", [] { return std::string(kRunConfigSize, '\0'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // c.bytes() runs inside the trace, so a failure while the record is being built is also
    // reported under the name of the case.
    expect_round_trip(c.bytes(), compile_settings_text, settings_text_of_file);
  }
}

TEST(RoundTrip, SettingsTextShowsPasswordsAsTypedMarkedSecret) {
  std::string text;
  ASSERT_EQ(
      settings_text_of_file(run_config([](RunConfig& c, MenuBook&) { c.quit_password = "s3cret"; }), text),
      "");
  // The four lines are searched for as one block, which also fixes their order and shows that an
  // empty password is written as a key with nothing after the equals sign.
  const std::string secret =
      "# Secret: the passwords stand here as typed; ZK-RUN.CFG holds them scrambled.\n"
      "Menu Choice Password =\n"
      "Edit/Modify Password =\n"
      "Quit Password = s3cret\n";
  EXPECT_NE(text.find(secret), std::string::npos) << text;
  // The named settings say all there is in this record, so no raw bytes may be listed.
  EXPECT_EQ(text.find("Record Bytes"), std::string::npos) << text;
  EXPECT_EQ(settings_text_of_file("short", text), "not a run configuration: it holds 5 bytes, not 527");
}

TEST(RoundTrip, SettingsTextGivesTheOtherBytesAsTheyStand) {
  std::string bytes = shipped("ZK-RUN.CFG");
  bytes[410] = 3;  // the page at the last save
  bytes[500] = 'x';
  bytes[501] = 'y';
  std::string text;
  ASSERT_EQ(settings_text_of_file(bytes, text), "");
  // Offsets are decimal and values hexadecimal: 'x' and 'y' are 78 and 79. Neighbouring bytes
  // share one line under the offset of the first, while the byte at 410 gets a line of its own.
  EXPECT_NE(text.find("\nRecord Bytes At 410 = 03\nRecord Bytes At 500 = 78 79\n"), std::string::npos)
      << text;
  // The edges of the 527-byte record: offset 527 is the first one outside it, and at 526 the first
  // byte still fits but the second does not. The last source has one digit where two are needed.
  const std::pair<std::string, std::string> faults[] = {
      {"Record Bytes At 527 = 00\n", "line 1: the offset must be a number from 0 to 526"},
      {"Record Bytes At 526 = 00 00\n",
       "line 1: the record bytes must lie within the 527 bytes of the record"},
      {"Record Bytes At 1 = 0\n", "line 1: record bytes are two hexadecimal digits each"},
  };
  for (const auto& [source, problem] : faults) {
    std::string record;
    EXPECT_EQ(compile_settings_text(source, record), problem);
  }
}

TEST(RoundTrip, HelpFiles) {
  // A category is a number, a title and its pages, each a list of lines. The lines cover what the
  // source has to escape, and some that look as if they needed it but do not, such as "*x is no
  // mark". 65535 is the largest number 16 bits hold. The literals are broken after \x1B and \x1E
  // where the next letter would be read as a hex digit.
  const std::vector<HelpCategory> every_escape = {
      {7,
       "Escapes",
       {{"back\\slash and \\\\ two", "\tafter a tab",
         "\x1BIbright\x1BI and \x1B"
         "A\x1E"
         "attribute",
         "#hash first", "@at first", "@page", "ends in a blank ", "   ", "", "control \x01\x07\x08\x7F bytes",
         "*x is no mark"},
        {"code page 437 \x82\xC9\xCD\xBB\xFF", "^^ one caret and ^Other^, a reference",
         "\x1B"
         "D\x01\x05"
         "x"}}},
      {65535, "Other", {{"the last category"}}},
  };
  const std::vector<HelpCategory> one_line = {{1, "Caf\x82", {{"x"}}}};
  for (const auto& categories : {every_escape, one_line}) {
    expect_round_trip(compile_help_file(categories), compile_help_source, help_source_of_file);
  }
  std::string text;
  ASSERT_EQ(help_source_of_file(compile_help_file(every_escape), text), "");
  // Only the last blank of a line is escaped, so three blanks become two and \x20. The hash and
  // the at sign are escaped at the start of a line, which keeps a text line "@page" apart from the
  // real page break. Byte 7F has a picture in code page 437 and appears as that character, whereas
  // 01, 07 and 08 appear as escapes.
  EXPECT_NE(
      text.find("\nback\\\\slash and \\\\\\\\ two\n\\tafter a tab\n\\eIbright\\eI and \\eA\\x1Eattribute\n"
                "\\#hash first\n\\@at first\n\\@page\nends in a blank\\x20\n  \\x20\n\n"
                "control \\x01\\x07\\x08\xE2\x8C\x82 bytes\n*x is no mark\n@page\n"
                "code page 437 \xC3\xA9\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xC2\xA0\n"),
      std::string::npos)
      << text;
  SCOPED_TRACE("the shipped ZELTIK.HLP");
  expect_round_trip(shipped("ZELTIK.HLP"), compile_help_source, help_source_of_file);
}

TEST(RoundTrip, HelpFileReaderRefusesWhatIsNoHelpFile) {
  std::vector<HelpCategory> categories;
  EXPECT_EQ(parse_help_file("hello\n", categories), "not a help file: it does not begin with an *Index line");
  // The third field is where the text begins: 7 bytes of "*Index\n" and two records of 36 give 79,
  // exactly where "text\n" stands. The offset is thus good, and the missing *E line is the one
  // thing left to report.
  const std::string unended = "*Index\n" + help_file::encode_record({1, "A", 7 + 2 * 36}) +
                              help_file::encode_record({0, "", help_file::kEndOfIndex}) + "text\n";
  EXPECT_EQ(parse_help_file(unended, categories), "the text of category 1 has no *E line");
  // 5000 is far past the end of these few bytes, so the reader has to compare the offset with the
  // file size before it reads there.
  const std::string beyond = "*Index\n" + help_file::encode_record({2, "B", 5000});
  EXPECT_EQ(parse_help_file(beyond, categories), "the text of category 2 lies beyond the end of the file");
}

// Bottom and right belong to the area, so 24, 79, 24, 79 is one cell. The edges are set before the
// cells are made because width() and height() depend on them.
StoredScreen screen_of(int top, int left, int bottom, int right) {
  StoredScreen screen;
  screen.top = top, screen.left = left, screen.bottom = bottom, screen.right = right;
  screen.cells.assign(static_cast<std::size_t>(screen.width() * screen.height()), {' ', 7});
  return screen;
}

// Row and column are those of the whole screen, not of the area. In an area from row 3, column 10
// that is 31 wide, row 5, column 30 is cell (5 - 3) * 31 + 30 - 10 = 82. Nothing is clipped, so
// the text must fit its row.
void put(StoredScreen& screen, int row, int col, std::string_view text, Attribute attr) {
  for (const char ch : text) {
    screen.cells[static_cast<std::size_t>((row - screen.top) * screen.width() + col++ - screen.left)] = {
        static_cast<std::uint8_t>(ch), attr};
  }
}

TEST(RoundTrip, ScreenFiles) {
  struct Case {
    const char* what;
    std::function<StoredScreen()> screen;
  };
  const Case cases[] = {
      {"the whole screen, an attribute for every cell",
       [] {
         StoredScreen s = screen_of(0, 0, 24, 79);
         for (std::size_t i = 0; i < s.cells.size(); ++i) {
           // The characters run from 0x20 to 0xFE and start over. Since 7 and 256 share no factor,
           // the first 256 cells already take on all 256 attributes, and neighbouring cells always
           // differ in colour.
           s.cells[i] = {static_cast<std::uint8_t>(0x20 + i % 0xDF), static_cast<Attribute>(i * 7 % 256)};
         }
         return s;
       }},
      {"rows of blanks, a row \"end\", code page 437 and changes within rows",
       [] {
         StoredScreen s = screen_of(3, 10, 12, 40);
         // A row that reads just like the word closing a picture must come back as a row of the
         // picture.
         put(s, 3, 10, "end", 7);
         put(s, 5, 10, "  \xC9\xCD\xBB in blue  ", 0x1F);
         // Row 5 changes colour three times: 0x1F in columns 10 to 24, 7 in the gap, 0x4F for
         // "red" and 7 again.
         put(s, 5, 30, "red", 0x4F);
         put(s, 6, 12, "end", 0x1F);
         // 31 blanks fill the whole width, so this row differs from an empty one by its attribute
         // alone.
         put(s, 8, 10, std::string(31, ' '), 0x70);
         put(s, 9, 10, "#picture 7 end", 0x70);
         put(s, 12, 40, "\xFE", 0x8E);
         return s;
       }},
      {"a chart over a picture away from the corner",
       [] {
         StoredScreen s = screen_of(1, 2, 20, 50);
         for (int row = 1; row <= 20; ++row)
           put(s, row, 2, std::string(49, static_cast<char>('A' + row)), 0x2A);
         // The area is the same as that of s, so cell i means the same place in both. Picture
         // attribute 42 is the 0x2A the rows were put with, which leaves the chart as the only
         // difference in colour.
         std::string source = "area 1 2 20 50\npicture 42\nend\nchart 3 9\n";
         StoredScreen charted;
         EXPECT_EQ(parse_screen_source(source, charted), "");
         for (std::size_t i = 0; i < s.cells.size(); ++i) s.cells[i].attr = charted.cells[i].attr;
         // This has to follow the copying of the attributes, which would otherwise replace 0x0C.
         put(s, 2, 2, "above the chart", 0x0C);
         return s;
       }},
      {"one cell", [] { return screen_of(24, 79, 24, 79); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_round_trip(format_screen_file(c.screen()), compile_screen_source, screen_source_of_file);
  }
  SCOPED_TRACE("the shipped SCRN1.OVL");
  expect_round_trip(shipped("SCRN1.OVL"), compile_screen_source, screen_source_of_file);
}

TEST(RoundTrip, PicturesBeginAtTheirRowAndColumn) {
  StoredScreen screen;
  ASSERT_EQ(parse_screen_source("area 0 0 2 5\npicture 31 1 2\nab\nend\n", screen), "");
  // The area is 3 rows of 6 cells, so cell 6 is row 1, column 0, left of the picture, and keeps
  // the blank and attribute 7. Cell 8 is row 1, column 2, where the picture begins.
  EXPECT_EQ(screen.cells[6].ch, ' ');
  EXPECT_EQ(screen.cells[6].attr, 7);
  EXPECT_EQ(screen.cells[8].ch, 'a');
  // Cell 11 is the last of row 1: the picture's attribute reaches the right edge although "ab"
  // ends two cells earlier. Cell 12 begins row 2, for which the picture has no line.
  EXPECT_EQ(screen.cells[11].attr, 31);
  EXPECT_EQ(screen.cells[12].attr, 7);
  EXPECT_EQ(parse_screen_source("area 0 0 2 5\npicture 31 3\nend\n", screen),
            "line 2: the picture begins outside the area");
  // From column 4 only columns 4 and 5 are left, one too few for "abc".
  EXPECT_EQ(parse_screen_source("area 0 0 2 5\npicture 31 0 4\nabc\nend\n", screen),
            "line 3: the row is wider than the area");
}

}  // namespace
}  // namespace zk
