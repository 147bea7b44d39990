/*
 * Runs a table of UTF-8 texts through utf8_to_cp437 and compares both results: the optional text
 * and the reason, which stays empty on success.
 */
#include <gtest/gtest.h>

#include "platform/base/utf8_to_cp437.h"

namespace zk {
namespace {

TEST(Utf8ToCp437, TakesWhatTheCodePageHasAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string utf8;
    std::optional<std::string> cp437;
    std::string reason;
  };
  // E0 80 8A spells U+000A in three bytes, ED A0 80 spells U+D800 and F4 90 80 80 spells U+110000;
  // each has the bit pattern of UTF-8 and is still refused.
  const Case cases[] = {
      {"plain text", "abc", "abc", ""},
      {"a letter of the code page", "\xC3\x84", "\x8E", ""},
      {"a box glyph", "\xE2\x95\x90", "\xCD", ""},
      {"a character the code page lacks", "\xE2\x82\xAC", std::nullopt,
       "the character U+20AC is not in code page 437"},
      {"a sequence cut off", "\xC3", std::nullopt, "the text is not UTF-8"},
      {"a line feed written long", "\xE0\x80\x8A", std::nullopt, "the text is not UTF-8"},
      {"a surrogate", "\xED\xA0\x80", std::nullopt, "the text is not UTF-8"},
      {"beyond Unicode", "\xF4\x90\x80\x80", std::nullopt, "the text is not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    EXPECT_EQ(utf8_to_cp437(c.utf8, reason), c.cp437);
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
}  // namespace zk
