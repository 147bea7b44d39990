/*
 * Checks that visible_text makes text printable without the terminal acting on it. C0 controls and
 * DEL come out in caret form, such as ^[ for ESC, while C1 controls and bytes that are not valid
 * UTF-8 come out as \xNN. Other valid UTF-8 passes unchanged. Both tests loop over a table of
 * inputs and expected texts.
 */
#include <gtest/gtest.h>

#include "platform/base/text_format.h"

namespace zk {
namespace {

TEST(VisibleText, ShowsControlCharactersInsteadOfSendingThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // The explicit length keeps the nul inside the text, where a plain literal would end. "\x9D" is
  // joined at run time because a hex escape would take the following 0 as another digit.
  const Case cases[] = {
      {"plain text", "MENU.DAT, line 1", "MENU.DAT, line 1"},
      {"a title change", "\x1B]2;owned\x07", "^[]2;owned^G"},
      {"a clipboard write", "\x1B]52;c;ZWNobw==\x07", "^[]52;c;ZWNobw==^G"},
      {"a carriage return, a tab and a line feed", "a\rb\tc\n", "a^Mb^Ic^J"},
      {"a nul and DEL", std::string("a\0b\x7F", 4), "a^@b^?"},
      {"UTF-8 letters", "Gr\xC3\xBC\xC3\x9F \xE2\x95\x90", "Gr\xC3\xBC\xC3\x9F \xE2\x95\x90"},
      {"a C1 control in UTF-8", "\xC2\x9B[31m", "\\x9B[31m"},
      {"a C1 control as a byte", std::string("\x9D") + "0;t\x9C", "\\x9D0;t\\x9C"},
      {"a code page byte", "\xCD\xCD", "\\xCD\\xCD"},
      {"a character cut off", "\xE2\x95", "\\xE2\\x95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(visible_text(c.text), c.shown);
  }
  // With true as the second argument line feeds pass through, but ESC is still shown.
  EXPECT_EQ(visible_text("one\n\x1B[2J\n", true), "one\n^[[2J\n");
}

TEST(VisibleText, EscapesC1ControlsAndBytesThatAreNoUtf8) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The overlong C0 9B would decode to 1B, which is ESC, and E0 82 9B to the C1 control 9B, so
  // their bytes are shown singly.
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
       "c1 \\x9B31m \\x85"},
      {"\xc2\xa0no-break", "\xc2\xa0no-break"},
      {"stray \x9b byte", "stray \\x9B byte"},
      {"cut \xe2\x95", "cut \\xE2\\x95"},
      {"overlong \xc0\x9b \xe0\x82\x9b", "overlong \\xC0\\x9B \\xE0\\x82\\x9B"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visible_text(c.text), c.shown);
  }
}

}  // namespace
}  // namespace zk
