#pragma once
// An entry of the colour table as the colour editor holds it: the working
// attribute and the blink flag. A number typed into the editor stays as
// typed (0 to 999); only its low eight bits act as an attribute.

#include <array>
#include <cstdint>

#include "model/run_config.h"
#include "platform/base/attribute.h"

namespace zk {

struct WorkingColour {
  int attribute = 0;
  char blink = 'N';  // 'Y' sets bit 7 when the entry is stored
  friend bool operator==(const WorkingColour&, const WorkingColour&) = default;
};

// The fifteen entries, numbered 1 to 15 as in the colour table.
using WorkingColours = std::array<WorkingColour, kColourCount + 1>;

// An entry of 128 or more has its flag set and loses 128.
WorkingColour split_colour_entry(std::uint16_t entry);
// The working attribute, with bit 7 set when the flag is 'Y'.
std::uint16_t join_colour_entry(const WorkingColour& colour);

// The attribute the entry acts as, where the test menu shows it.
Attribute sample_attribute(const WorkingColour& colour);
// The attribute its label is shown in: bit 7 of the working attribute
// inverted when the flag is 'Y'.
Attribute label_attribute(const WorkingColour& colour);

WorkingColours split_colour_table(const RunConfig& config);
void join_colour_table(const WorkingColours& colours, RunConfig& config);

}  // namespace zk
