/*
 * Converts colour table entries to an attribute and blink flag for editing and packs them back,
 * deriving the sample and label attributes from the same pair.
 */
#include "editor/colour_entry.h"

namespace zk {
namespace {

constexpr int kBlinkBit = 0x80;

bool blinks(const WorkingColour& colour) { return colour.blink == 'Y'; }

}  // namespace

WorkingColour split_colour_entry(std::uint16_t entry) {
  if (entry >= kBlinkBit) return {entry - kBlinkBit, 'Y'};
  return {entry, 'N'};
}

std::uint16_t join_colour_entry(const WorkingColour& colour) {
  // OR leaves a bit 7 already typed in place: 200 stays 200 with either flag, and splits later
  // into 72 and 'Y'.
  return static_cast<std::uint16_t>(blinks(colour) ? colour.attribute | kBlinkBit : colour.attribute);
}

Attribute sample_attribute(const WorkingColour& colour) {
  return static_cast<Attribute>(join_colour_entry(colour) & 0xFF);
}

Attribute label_attribute(const WorkingColour& colour) {
  // XOR, unlike the OR used for storing, clears a typed bit 7: 200 with 'Y' gives 72.
  return static_cast<Attribute>((colour.attribute ^ (blinks(colour) ? kBlinkBit : 0)) & 0xFF);
}

WorkingColours split_colour_table(const RunConfig& config) {
  WorkingColours colours;
  for (int entry = 1; entry <= kColourCount; ++entry) {
    colours[static_cast<std::size_t>(entry)] =
        split_colour_entry(config.colours[static_cast<std::size_t>(entry)]);
  }
  return colours;
}

void join_colour_table(const WorkingColours& colours, RunConfig& config) {
  // Slot 0 of the configuration's table is left untouched.
  for (int entry = 1; entry <= kColourCount; ++entry) {
    config.colours[static_cast<std::size_t>(entry)] =
        join_colour_entry(colours[static_cast<std::size_t>(entry)]);
  }
}

}  // namespace zk
