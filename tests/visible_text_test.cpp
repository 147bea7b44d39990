/*
 * Checks that visible_text turns control characters and malformed UTF-8 into printable text and
 * leaves well-formed printable characters as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/text_format.h"

namespace zk {
namespace {

TEST(VisibleText, ControlCharactersShowAsText) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The byte count given with the NUL case keeps the text past the NUL, and the C1 literal is
  // split because \x9b would otherwise take the digits 31 into its escape.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"\x1b]2;title\x07", "^[]2;title^G"},
      {"\x1b[31mred", "^[[31mred"},
      {"tab\tnew line\ncarriage\r", "tab^Inew line^Jcarriage^M"},
      {std::string("nul\0end", 7), "nul^@end"},
      {"del\x7f", "del^?"},
      {"caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x95\x90 \xf0\x9f\x98\x80"},
      {"c1 \xc2\x9b"
       "31m \xc2\x85",
       "c1 \\x9b31m \\x85"},
      {"\xc2\xa0no-break", "\xc2\xa0no-break"},
      {"stray \x9b byte", "stray \\x9b byte"},
      {"cut \xe2\x95", "cut \\xe2\\x95"},
      {"overlong \xc0\x9b \xe0\x82\x9b", "overlong \\xc0\\x9b \\xe0\\x82\\x9b"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visible_text(c.text), c.shown);
  }
}

}  // namespace
}  // namespace zk
