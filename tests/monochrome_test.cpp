/*
 * Checks monochrome_attribute with a table of chosen colours and the look each must become, then
 * with a sweep over all 256 byte values.
 */
#include "platform/terminal/monochrome.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(Monochrome, MapsEveryAttributeToTheAdaptersTwoLooks) {
  struct Case {
    Attribute in;
    Attribute out;
    const char* why;
  };
  const Case cases[] = {
      {0x07, 0x07, "light grey on black stays"},
      {0x1F, 0x0F, "bright white on blue: intensity kept"},
      {0x1E, 0x0F, "yellow on blue: intensity kept"},
      {0x08, 0x07, "dark grey becomes plain light grey"},
      {0x48, 0x07, "dark grey on red becomes plain light grey"},
      {0x00, 0x07, "black on black becomes visible"},
      {0x41, 0x07, "blue on red"},
      {0x5C, 0x0F, "light red on magenta"},
      {0x8E, 0x8F, "blinking yellow on black keeps the blink"},
      {0x98, 0x87, "blinking dark grey on blue"},
      {0x20, 0x70, "green background"},
      {0x3F, 0x70, "cyan background"},
      {0x6E, 0x70, "brown background"},
      {0x70, 0x70, "light grey background"},
      {0x7F, 0x70, "white on light grey"},
      {0xE4, 0x70, "blinking red on brown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(monochrome_attribute(c.in), c.out) << c.why;
  }
}

TEST(Monochrome, GivesOnlyTheAdaptersAttributes) {
  for (int attr = 0; attr < 256; ++attr) {
    const Attribute out = monochrome_attribute(static_cast<Attribute>(attr));
    // The mask 0x77 drops blink (0x80) and intensity (0x08), so 0x07, 0x0F, 0x87 and 0x8F pass.
    // Reverse video passes as exactly 0x70: a blinking 0xF0 would fail, which is why 0xE4 has to
    // lose its blink.
    EXPECT_TRUE(out == 0x70 || (out & 0x77) == 0x07) << attr;
  }
}

}  // namespace
}  // namespace zk
