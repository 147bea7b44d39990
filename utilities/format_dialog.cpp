#include "utilities/format_dialog.h"

#include <optional>

#include "core/help_categories.h"
#include "core/zeltik.h"
#include "utilities/utilities_state.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

constexpr DialogSetup kFormatWindow{
    .top = 10, .left = 30, .bottom = 19, .right = 50, .border = BorderStyle::Double, .title = "[ Format ]"};

// Asks for the drive and the size; the command line, or nothing when either
// was left with Esc. The drive is remembered only when both were chosen.
std::optional<std::string> ask_format(Zeltik& z) {
  DialogScope window(z, kFormatWindow);
  const Attribute normal = z.colour(Colour::InputWindowNormalText);
  z.kit.print_at(1, 2, normal, "Drive:");
  z.kit.print_at(1, 10, normal, "Size:");
  const std::optional<int> drive = choose_floppy_drive(z, 14, 33, z.utilities.format_drive);
  if (!drive) return std::nullopt;
  z.kit.print_at(3, 3, normal, drive_text(*drive));
  const DriveSizes sizes = sizes_for_drive_type(z.platform.probes.floppy_drive_type(*drive));
  const std::optional<DisketteSize> size = choose_diskette_size(z, kFormatWindow, sizes);
  if (!size) return std::nullopt;
  z.kit.print_at(3, 10, normal, diskette_format(*size).text);
  z.utilities.format_drive = *drive;
  return format_command_line(drive_text(*drive), *size);
}

}  // namespace

std::string format_command_line(std::string_view drive, DisketteSize size) {
  return "FORMAT " + std::string(drive) + std::string(diskette_format(size).options);
}

void format_dialog(Zeltik& z) {
  // FORMAT asks its own questions (diskette, volume label, another) on the
  // command screen.
  ask_then_run(
      z, utility_scope(help::kFormat, PointerRange{.top = 11, .left = 31, .bottom = 18, .right = 49}),
      [&z] { return ask_format(z); }, {CommandScreenColours::InputWindow, AfterCommand::ContinuePrompt});
}

}  // namespace zk
