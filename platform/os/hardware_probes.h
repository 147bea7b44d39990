#pragma once
// What the system information screen and the disk dialogs learn about the
// machine's equipment. Each probe answers when it is called; nothing is
// kept between calls. A probe that gets no answer gives its negative
// answer or zero.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zk {

// The pages of 16 KB that an expanded-memory manager reports.
struct ExpandedMemoryPages {
  unsigned free_pages = 0;
  unsigned total_pages = 0;
};

// The model byte of a PC/AT or compatible.
constexpr std::uint8_t kPcAtModel = 0xFC;

class HardwareProbes {
 public:
  virtual ~HardwareProbes() = default;
  // The firmware's date as the ROM shows it, normally MM/DD/YY.
  virtual std::optional<std::string> rom_bios_date() = 0;
  // A battery-backed clock that keeps date and time while the machine is off.
  virtual bool clock_calendar_board() = 0;
  virtual bool math_coprocessor() = 0;
  // None when no expanded-memory manager is present.
  virtual std::optional<ExpandedMemoryPages> expanded_memory() = 0;
  // The memory the system runs in, in KB.
  virtual std::uint64_t total_ram_kb() = 0;
  // The memory above the first megabyte, in KB.
  virtual std::uint64_t extended_memory_kb() = 0;
  virtual bool game_port() = 0;
  // 1 to 4: the BIOS never reports fewer or more.
  virtual int floppy_drives() = 0;
  // The BIOS type of diskette drive 0 (A:) to 3 (D:): 1 360 KB 5.25-inch,
  // 2 1.2 MB 5.25-inch, 3 720 KB 3.5-inch, 4 1.44 MB 3.5-inch, any other
  // value another drive; none when the drive's type cannot be learnt.
  virtual std::optional<int> floppy_drive_type(int drive) = 0;
  virtual int parallel_ports() = 0;  // 0 to 3
  virtual int serial_ports() = 0;    // 0 to 7
  // The ROM's machine model byte; none when the machine is no PC.
  virtual std::optional<std::uint8_t> machine_model() = 0;
};

// The probes answered from the files that Linux keeps under /proc and /sys.
// Linux has no expanded-memory manager, so expanded_memory() is always none.
class LinuxHardwareProbes final : public HardwareProbes {
 public:
  // root: the directory that holds proc/ and sys/; tests give a tree of
  // their own.
  explicit LinuxHardwareProbes(std::filesystem::path root = "/");

  std::optional<std::string> rom_bios_date() override;
  bool clock_calendar_board() override;
  bool math_coprocessor() override;
  std::optional<ExpandedMemoryPages> expanded_memory() override;
  std::uint64_t total_ram_kb() override;
  std::uint64_t extended_memory_kb() override;
  bool game_port() override;
  int floppy_drives() override;
  std::optional<int> floppy_drive_type(int drive) override;
  int parallel_ports() override;
  int serial_ports() override;
  std::optional<std::uint8_t> machine_model() override;

 private:
  std::filesystem::path root_;
};

}  // namespace zk
