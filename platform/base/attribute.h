#pragma once
// A screen attribute, as the PC's video memory holds it: bits 0 to 3 the
// foreground colour, bits 4 to 6 the background colour, bit 7 blink.

#include <cstdint>

namespace zk {

using Attribute = std::uint8_t;

// The fixed attributes the program uses beside the colour table.
constexpr Attribute kBlack = 0;
constexpr Attribute kLightGrey = 7;
constexpr Attribute kBrightWhite = 15;
constexpr Attribute kBlackOnLightGrey = 0x70;
constexpr Attribute kBlinkingBlackOnWhite = 0xF0;

// OR-ed into an attribute, it makes the cell blink.
constexpr Attribute kBlink = 0x80;
// OR-ed into an attribute, it makes the foreground bright white.
constexpr Attribute kBrightForeground = 0x0F;

}  // namespace zk
