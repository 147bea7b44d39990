#pragma once
// Hardware probes with canned answers, for tests of the screens that show
// the machine's equipment. The answers start as those of a machine on
// which no probe finds anything.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/os/hardware_probes.h"

namespace zk::test {

// One field per probe, named after it.
struct HardwareAnswers {
  std::optional<std::string> rom_bios_date;
  bool clock_calendar_board = false;
  bool math_coprocessor = false;
  std::optional<ExpandedMemoryPages> expanded_memory;
  std::uint64_t total_ram_kb = 0;
  std::uint64_t extended_memory_kb = 0;
  bool game_port = false;
  int floppy_drives = 1;
  std::array<std::optional<int>, 4> floppy_drive_types;  // drive 0 (A:) to 3 (D:)
  int parallel_ports = 0;
  int serial_ports = 0;
  std::optional<std::uint8_t> machine_model;
};

class FakeHardwareProbes final : public HardwareProbes {
 public:
  std::optional<std::string> rom_bios_date() override { return answers.rom_bios_date; }
  bool clock_calendar_board() override { return answers.clock_calendar_board; }
  bool math_coprocessor() override { return answers.math_coprocessor; }
  std::optional<ExpandedMemoryPages> expanded_memory() override { return answers.expanded_memory; }
  std::uint64_t total_ram_kb() override { return answers.total_ram_kb; }
  std::uint64_t extended_memory_kb() override { return answers.extended_memory_kb; }
  bool game_port() override { return answers.game_port; }
  int floppy_drives() override { return answers.floppy_drives; }
  std::optional<int> floppy_drive_type(int drive) override {
    return drive >= 0 && drive < 4 ? answers.floppy_drive_types[static_cast<std::size_t>(drive)]
                                   : std::nullopt;
  }
  int parallel_ports() override { return answers.parallel_ports; }
  int serial_ports() override { return answers.serial_ports; }
  std::optional<std::uint8_t> machine_model() override { return answers.machine_model; }

  HardwareAnswers answers;
};

}  // namespace zk::test
