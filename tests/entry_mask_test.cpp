#include <gtest/gtest.h>

#include <string>

#include "platform/kit/entry_mask.h"

namespace zk {
namespace {

// The cells of a mask as a picture: '_' for an input position, the
// character itself for a literal.
std::string picture(const EntryMask& mask) {
  std::string out;
  for (const MaskSlot& slot : mask.slots) out += slot.literal() ? slot.code : '_';
  return out;
}

TEST(EntryMaskTest, ParsesPositionsLiteralsListsAndThePoint) {
  struct Case {
    const char* mask;
    std::string picture;
    int integer_length;
  };
  const Case cases[] = {
      {"?", "_", 1},
      {"???????", "_______", 7},
      {"%%%", "___", 3},
      {"<012>#':'<012345>#':'<012345>#", "__:__:__", 6},  // the time dialog
      {"<01>#'-'<0123>#'-'<89>#", "__-__-__", 6},         // the date dialog
      {"\"(\"###\") \"TTT", "(___) ___", 6},
      {"# # #", "___", 3},  // blanks are ignored
      {"###.##", "___.__", 3},
      {".##", ".__", 0},
      {"'a.b'#.#", "a.b_._", 1},  // a quoted point is no decimal point
      {"[<>]<'\">", "__", 2},     // quotes and brackets inside lists
      {"'it''s'#", "its_", 1},    // two quoted runs side by side
      {"?''?", "__", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    const auto mask = parse_entry_mask(c.mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(picture(*mask), c.picture);
    EXPECT_EQ(mask->integer_length, c.integer_length);
    int inputs = 0;
    for (const char ch : c.picture) inputs += ch == '_';
    EXPECT_EQ(mask->length(), inputs);
    EXPECT_EQ(mask->width(), static_cast<int>(c.picture.size()));
  }
}

TEST(EntryMaskTest, BadMasksDefineNothing) {
  const char* bad[] = {
      "",       // no input position
      "   ",    // blanks only
      "'(-)'",  // literals only
      "abc",    // lower-case letters are not mask characters
      "##B",    // nor is B
      "#>",     // a list end without its start
      "#]",
      "'open",  // unclosed quotes
      "\"open'",
      "<012",  // unclosed lists
      "[abc",
      "<>",  // empty lists
      "[]",
      "#.#.#",  // two decimal points
      "..#",
  };
  for (const char* mask : bad) {
    SCOPED_TRACE(mask);
    EXPECT_FALSE(parse_entry_mask(mask));
  }
}

TEST(EntryMaskTest, EachMaskCharacterAcceptsItsSet) {
  struct Case {
    const char* mask;
    std::string accepted, refused;
  };
  const Case cases[] = {
      {"?", "a Z9*~;\x80\xFF", ""},
      {"*", "a Z9*~; ", "\x7F\x80\xFF"},
      {"#", "0123456789", " a+-."},
      {"9", "0189+-.", " a/,"},
      {"%", "09 ", "a+-."},
      {"A", "azAZ ", "09-_"},
      {"U", "azAZ ", "09-_"},
      {"L", "azAZ ", "09-_"},
      {"M", "azAZ ", "09-_"},
      {"X", "azAZ09 ", "-_.*"},
      {"P", "azAZ09 ", "-_.*"},
      {"D", "09-/", " a.+"},
      {"T", "09 ()-", "a/+."},
      {"H", "09afAF", "gG -"},
      // The path separator of the system, /, is a file-name character.
      {"F", "aZ09.:\\/ -_", "*?;,=+<>|[]\""},
      {"W", "aZ09.:\\/ -_*?", ";,=+<>|[]\""},
      {"Y", "YNyn", "esx 1AB"},
      {"<012>", "012", "3 a"},
      {"<YN>", "YN", "yn"},
      {"[abc]", "dA1 ", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    const auto mask = parse_entry_mask(c.mask);
    ASSERT_TRUE(mask);
    for (const unsigned char ch : c.accepted) EXPECT_TRUE(slot_accepts(mask->input(0), ch)) << ch;
    for (const unsigned char ch : c.refused) EXPECT_FALSE(slot_accepts(mask->input(0), ch)) << ch;
  }
}

TEST(EntryMaskTest, TypedCharactersAreConverted) {
  struct Case {
    Conversion conversion;
    const char* mask;
    char typed;
    char previous;  // shown before the position; 0 at the field's start
    char stored;
  };
  const Case cases[] = {
      {Conversion::None, "?", 'a', 'x', 'a'},
      {Conversion::Upper, "?", 'a', 'x', 'A'},
      {Conversion::Upper, "?", '1', 'x', '1'},
      {Conversion::Lower, "?", 'Q', 'x', 'q'},
      {Conversion::Mixed, "?", 'q', 0, 'Q'},
      {Conversion::Mixed, "?", 'Q', 'x', 'q'},
      {Conversion::Mixed, "?", 'q', ' ', 'Q'},
      {Conversion::Mixed, "?", 'q', ',', 'Q'},
      {Conversion::Mixed, "?", 'q', '-', 'Q'},
      {Conversion::Mixed, "?", 'q', '.', 'Q'},
      {Conversion::Mixed, "?", 'q', '/', 'Q'},
      {Conversion::Mixed, "?", 'q', '_', 'Q'},
      {Conversion::Mixed, "?", 'Q', '\'', 'q'},
      {Conversion::Password, "?", 'a', 'x', 'a'},
      {Conversion::Numeric, "?", 'a', 'x', 'a'},
      {Conversion::None, "U", 'a', 'x', 'A'},
      {Conversion::None, "L", 'A', 'x', 'a'},
      {Conversion::None, "M", 'a', 0, 'A'},
      {Conversion::None, "M", 'A', 'b', 'a'},
      {Conversion::Upper, "L", 'A', 'x', 'a'},  // the position's own conversion wins
      {Conversion::Lower, "U", 'a', 'x', 'A'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
    const auto mask = parse_entry_mask(c.mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(convert_typed(c.conversion, mask->input(0), static_cast<unsigned char>(c.typed),
                            static_cast<unsigned char>(c.previous)),
              static_cast<unsigned char>(c.stored));
  }
}

TEST(EntryMaskTest, FirstMismatchFindsTheFirstWrongPosition) {
  struct Case {
    const char* mask;
    const char* text;
    bool numeric;
    int expected;
  };
  const Case cases[] = {
      {"###", "   ", false, 0},  // a blank field always passes
      {"###", "123", false, 0},
      {"###", "1 3", false, 2},
      {"###", "  5", false, 1},
      {"###", "  5", true, 0},  // leading blanks of a number stand for zeros
      {"###", " 5 ", true, 3},
      {"<012>#':'<012345>#':'<012345>#", "235959", false, 0},
      {"<012>#':'<012345>#':'<012345>#", "236059", false, 3},
      {"<012>#':'<012345>#':'<012345>#", "306059", false, 1},
      {"<01>#'-'<0123>#'-'<89>#", "010524", false, 5},  // a year after 1999
      {"<01>#'-'<0123>#'-'<89>#", "123199", false, 0},
      {"YY", "Yx", false, 2},
      {"??", "\x01\x02", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " '" + c.text + "'");
    const auto mask = parse_entry_mask(c.mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(first_mismatch(*mask, c.text, c.numeric), c.expected);
  }
}

TEST(EntryMaskTest, NumbersAreRightAlignedAtRestAndLeftWhileEdited) {
  struct Case {
    const char* mask;
    const char* edited;   // as typed, moved to the left
    const char* aligned;  // as the field holds it at rest
  };
  const Case cases[] = {
      {"###", "5  ", "  5"}, {"###", "007", "  7"}, {"###", "000", "  0"}, {"###", "   ", "   "},
      {"%%%", "999", "999"}, {"%%%", "1 2", "1 2"}, {"999", "-05", "-05"}, {"###.##", "12 50", " 1250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " '" + c.edited + "'");
    const auto mask = parse_entry_mask(c.mask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(align_number(*mask, c.edited), c.aligned);
    // Moving it left again gives the edited text without its leading zeros.
    EXPECT_EQ(align_number(*mask, unalign_number(*mask, c.aligned)), c.aligned);
  }
  const auto mask = parse_entry_mask("####");
  ASSERT_TRUE(mask);
  EXPECT_EQ(unalign_number(*mask, "  42"), "42  ");
  EXPECT_EQ(unaligned_position(*mask, "  42", 3), 1);
  EXPECT_EQ(unaligned_position(*mask, "  42", 0), 0);
  const auto point = parse_entry_mask("##.##");
  ASSERT_TRUE(point);
  EXPECT_EQ(unaligned_position(*point, " 1 x", 3), 3);  // past the point nothing moves
}

}  // namespace
}  // namespace zk
