#pragma once
// A readable help source, which zkhelp compiles into a help file such as
// ZELTIK.HLP; data/zeltik.help is the shipped one.
//
//   @category NUMBER NAME   starts a category: NUMBER from 1 to 65535, NAME up
//                           to 29 characters, both unique (names in either case)
//   @page                   ends a page of the category and starts the next
//   # ...                   a comment (so is an empty line above the first category)
//   any other line          a line of text, shown as it stands
//
// Text is UTF-8 and is stored in code page 437. ^NAME^ is a cross-reference
// that leads to the category of that name, ^^ shows one ^. Escapes: \\ a
// backslash; \# and \@ those characters (a line of text may begin with
// them); \t a tab; \e the escape character that begins the help window's
// commands (\eI bright on and off, \eA\x1E an attribute, ...); \xHH any
// byte. Empty lines at the end of a page are dropped. Every page must fit
// the help window: at most 16 lines of at most 61 columns, since the
// window wraps at its 62nd column and scrolls at the line feed of a 17th.

#include <string>
#include <string_view>
#include <vector>

namespace zk {

struct HelpCategory {
  int number = 0;
  std::string name;                             // code page 437
  std::vector<std::vector<std::string>> pages;  // lines without their line feed, code page 437
};

// Reads the source into categories. Returns an empty string on success,
// else "line N: what is wrong".
std::string parse_help_source(std::string_view text, std::vector<HelpCategory>& categories);

// The help file: the index line, the index in the categories' order and
// their texts.
std::string compile_help_file(const std::vector<HelpCategory>& categories);

// Reads a help file back into its categories: the index up to its end
// record and each category's text from its offset. Returns an empty string
// on success, else what is wrong.
std::string parse_help_file(std::string_view bytes, std::vector<HelpCategory>& categories);

// The source of the categories that parse_help_source reads back into the
// same ones: control bytes, backslashes, a # or @ at the start of a line and
// a blank at its end written as escapes, the rest in UTF-8.
std::string format_help_source(const std::vector<HelpCategory>& categories);

// What zkhelp does: the help file of a source, and the source of a help
// file. Each returns "" or what is wrong.
std::string compile_help_source(std::string_view text, std::string& help_file);
std::string help_source_of_file(std::string_view help_file, std::string& text);

}  // namespace zk
