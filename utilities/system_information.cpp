#include "utilities/system_information.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/dialog_scope.h"
#include "core/help_categories.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/keyboard.h"
#include "platform/os/hardware_probes.h"

namespace zk {
namespace {

// The hooks treat this screen as they treat the settings menu.
constexpr int kSystemInformationScreen = kSettingsScreen;

// Who made this program, in the small box above the inventory.
constexpr std::array<std::string_view, 4> kCreditLines = {
    "ZELTIK - the menu shell",
    "for POSIX terminals",
    "ported from a DOS menu",
    "in C++20 on ncursesw",
};
constexpr int kFirstCreditCol = 30;
constexpr int kOtherCreditCol = 32;

constexpr int kLeftCol = 3;
constexpr int kRightCol = 40;

// The texts of a line that tells whether something is there.
struct TwoWayLine {
  std::string_view yes;
  std::string_view no;
  std::string_view of(bool present) const { return present ? yes : no; }
};

constexpr TwoWayLine kClockCalendarLine{"Clock-Calendar board located", "No Clock-Calendar board located"};
constexpr TwoWayLine kCoprocessorLine{"Math Coprocessor is installed", "No Math Coprocessor installed"};
constexpr TwoWayLine kGamePortLine{"Game port located", "No game port located"};
constexpr TwoWayLine kMouseLine{"Mouse is installed", "No mouse installed"};
// A terminal with colours stands for a colour adapter, one without for the
// monochrome adapter.
constexpr TwoWayLine kVideoAdapterLine{"Video Graphics Adapter (VGA)", "Monochrome Display Adapter"};

// The EMS pages are 16 KB each.
constexpr std::uint64_t kKbPerExpandedPage = 16;

struct MachineType {
  std::uint8_t model;
  std::string_view text;
};

constexpr std::array<MachineType, 7> kMachineTypes = {{
    {0xFF, "IBM PC or compatible"},
    {0xFE, "IBM PC/XT or compatible"},
    {0xFD, "IBM PCjr"},
    {kPcAtModel, "IBM PC/AT or compatible"},
    {0xFB, "IBM PC/XT-2"},
    {0xF9, "IBM PC Convertible"},
    {0x30, "Sperry PC"},
}};

std::string_view machine_type(std::optional<std::uint8_t> model) {
  for (const MachineType& type : kMachineTypes) {
    if (model == type.model) return type.text;
  }
  return "Computer type unknown";
}

std::string ems_line(const std::optional<ExpandedMemoryPages>& pages) {
  if (!pages) return "No EMS device driver located";
  return format("EMS: %u free pages, %u total pages", pages->free_pages, pages->total_pages);
}

// Only a PC/AT tells its extended memory.
std::uint64_t extended_memory_kb(HardwareProbes& probes) {
  return probes.machine_model() == kPcAtModel ? probes.extended_memory_kb() : 0;
}

std::uint64_t expanded_memory_kb(HardwareProbes& probes) {
  const std::optional<ExpandedMemoryPages> pages = probes.expanded_memory();
  return pages ? pages->total_pages * kKbPerExpandedPage : 0;
}

// Waits for one key or mouse click. The kit's hot keys still run meanwhile,
// so F1 shows this screen's help; mouse movement does not count.
void wait_for_key_or_click(Keyboard& keyboard) {
  const int mode = keyboard.mouse_mode();
  keyboard.set_mouse_mode(kMouseMenusAnswer);
  keyboard.discard_typeahead();
  UserInput input;
  do input = keyboard.read_input();
  while (input.kind == UserInput::Kind::Motion);
  keyboard.set_mouse_mode(mode);
}

void draw_credits(Zeltik& z, Attribute text) {
  z.kit.box(0, 25, 5, 55, BorderStyle::Double, z.colour(Colour::MenuBorder));
  for (std::size_t line = 0; line < kCreditLines.size(); ++line) {
    const int col = line == 0 ? kFirstCreditCol : kOtherCreditCol;
    z.kit.print_at(static_cast<int>(line) + 1, col, text, kCreditLines[line]);
  }
}

// The probe lines in the order of the screen, top to bottom and left
// before right, each probe made as its line is written.
void draw_inventory(Zeltik& z, Attribute text) {
  HardwareProbes& probes = z.platform.probes;
  const auto line = [&](int row, int col, std::string_view content) {
    z.kit.print_at(row, col, text, content);
  };
  z.kit.box(6, 1, 22, 77, BorderStyle::Double, z.colour(Colour::MenuBorder));
  line(6, 31, " System Information ");
  line(7, kLeftCol, "ROM BIOS date: " + probes.rom_bios_date().value_or(""));
  line(7, kRightCol, kClockCalendarLine.of(probes.clock_calendar_board()));
  line(9, kLeftCol, kCoprocessorLine.of(probes.math_coprocessor()));
  line(9, kRightCol, ems_line(probes.expanded_memory()));
  line(11, kLeftCol, format("Total Ram: %lluk", static_cast<unsigned long long>(probes.total_ram_kb())));
  line(11, kRightCol, kVideoAdapterLine.of(z.platform.terminal.has_colour()));
  line(13, kLeftCol,
       format("Extended Memory Present: %lluK", static_cast<unsigned long long>(extended_memory_kb(probes))));
  line(13, kRightCol,
       format("Expanded Memory Present: %lluK", static_cast<unsigned long long>(expanded_memory_kb(probes))));
  line(15, kLeftCol, kGamePortLine.of(probes.game_port()));
  line(15, kRightCol, kMouseLine.of(z.platform.mouse.present()));
  line(17, kLeftCol, format("Number of Floppy drives: %d", probes.floppy_drives()));
  line(17, kRightCol, format("Number of parallel ports: %d", probes.parallel_ports()));
  line(19, kLeftCol, format("Number of Serial ports: %d", probes.serial_ports()));
  line(19, kRightCol, machine_type(probes.machine_model()));
}

}  // namespace

void show_system_information(Zeltik& z) {
  // No idle hook: nothing may draw over the inventory, not even the clock.
  const DialogScope screen(z, {.top = 0,
                               .left = 0,
                               .bottom = 24,
                               .right = 79,
                               .border = BorderStyle::None,
                               .border_colour = Colour::MenuBorder,
                               .inside_colour = Colour::UnselectedChoiceText,
                               .screen_state = kSystemInformationScreen,
                               .hide_pointer = true,
                               .remove_hot_keys = true,
                               .hook = DialogHook::None,
                               .help_category = help::kSystemInformation});
  const Attribute text = z.colour(Colour::UnselectedChoiceText);
  draw_credits(z, text);
  draw_inventory(z, text);
  z.kit.print_at(21, 33, text | kBlink, "Press Any Key!!");
  wait_for_key_or_click(z.keyboard);
}

}  // namespace zk
