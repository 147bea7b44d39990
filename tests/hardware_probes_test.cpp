/*
 * Runs LinuxHardwareProbes against a temporary directory laid out like /proc and /sys, so that the
 * answers come from files the test wrote and not from the computer it runs on. A test writes its
 * files with put, constructs the probes on the root of that tree and compares the answers. The
 * files are in place before the probes object is constructed, so the tests hold whether it reads
 * at construction or on each call. The last test constructs the probes without a root and can
 * therefore check only ranges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/hardware_probes.h"
#include "tests/support/session.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Writes a file of the fake /proc and /sys tree, with its directories.
void put(const fs::path& file, const std::string& text = "") {
  // Directories that exist already are no error here, so several files can be put into the same
  // one.
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // put returns. Empty text still creates the file, which is enough where a probe goes by the path
  // alone.
  std::ofstream(file) << text;
}

TEST(LinuxHardwareProbes, AnswersFromProcAndSys) {
  test::TempDir dir;
  const fs::path root = dir.path();
  put(root / "sys/class/dmi/id/bios_date", "04/01/2014\n");
  put(root / "sys/class/rtc/rtc0/name", "rtc_cmos\n");
  put(root / "proc/cpuinfo",
      "processor\t: 0\nflags\t\t: fpu vme de pse\n\nprocessor\t: 1\nflags\t\t: fpu vme de pse\n");
  // MemTotal stands on the second line on purpose: a probe that took the first number would answer
  // 8000000.
  put(root / "proc/meminfo", "MemFree:         8000000 kB\nMemTotal:       16384000 kB\n");
  put(root / "sys/class/input/event0/name");
  put(root / "sys/class/input/js0/name");
  put(root / "sys/block/fd0/device/cmos", "4\n");
  put(root / "sys/block/fd1/device/cmos", "2\n");
  // Neither fdx nor sda may count as a floppy drive; only fd0 and fd1 make up the expected 2.
  put(root / "sys/block/fdx/size");
  put(root / "sys/block/sda/size");
  put(root / "proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
  // The default directory sits beside parport0 but is no port, so the expected count stays 1.
  put(root / "proc/sys/dev/parport/default/timeslice");
  put(root / "sys/class/tty/ttyS0/type", "4\n");
  // A type of 0 means the port is not counted: of ttyS0, ttyS1 and ttyS2 only the first and last
  // remain. The entry tty1 is not counted either.
  put(root / "sys/class/tty/ttyS1/type", "0\n");
  put(root / "sys/class/tty/ttyS2/type", "4\n");
  put(root / "sys/class/tty/tty1/dev", "4:1\n");

  LinuxHardwareProbes probes(root);
  // The file holds a four-digit year, and the answer keeps its last two digits: 04/01/2014 becomes
  // 04/01/14.
  EXPECT_EQ(probes.rom_bios_date(), "04/01/14");
  EXPECT_TRUE(probes.clock_calendar_board());
  EXPECT_TRUE(probes.math_coprocessor());
  EXPECT_FALSE(probes.expanded_memory());
  EXPECT_EQ(probes.total_ram_kb(), 16384000u);
  // Extended memory is the total less the first 1024 kB, here 16384000 - 1024 = 16382976.
  EXPECT_EQ(probes.extended_memory_kb(), 16384000u - 1024u);
  EXPECT_TRUE(probes.game_port());
  EXPECT_EQ(probes.floppy_drives(), 2);
  EXPECT_EQ(probes.floppy_drive_type(0), 4);
  EXPECT_EQ(probes.floppy_drive_type(1), 2);
  EXPECT_EQ(probes.floppy_drive_type(2), std::nullopt);
  EXPECT_EQ(probes.parallel_ports(), 1);
  EXPECT_EQ(probes.serial_ports(), 2);
  EXPECT_EQ(probes.machine_model(), kPcAtModel);
}

// With no files at all, the probes must still answer. Numbers fall to 0 and optional answers are
// empty, except that one floppy drive is reported even though its type is unknown. Extended memory
// has to stay 0 and not become 0 - 1024.
TEST(LinuxHardwareProbes, AnEmptyTreeGivesTheNegativeAnswers) {
  test::TempDir dir;
  LinuxHardwareProbes probes(dir.path());
  EXPECT_EQ(probes.rom_bios_date(), std::nullopt);
  EXPECT_FALSE(probes.clock_calendar_board());
  EXPECT_FALSE(probes.math_coprocessor());
  EXPECT_EQ(probes.total_ram_kb(), 0u);
  EXPECT_EQ(probes.extended_memory_kb(), 0u);
  EXPECT_FALSE(probes.game_port());
  EXPECT_EQ(probes.floppy_drives(), 1);
  EXPECT_EQ(probes.floppy_drive_type(0), std::nullopt);
  EXPECT_EQ(probes.parallel_ports(), 0);
  EXPECT_EQ(probes.serial_ports(), 0);
  EXPECT_EQ(probes.machine_model(), std::nullopt);
}

TEST(LinuxHardwareProbes, CountsStopWhereTheEquipmentWordStops) {
  test::TempDir dir;
  const fs::path root = dir.path();
  // Nine devices of each kind exceed all three ceilings (4, 3 and 7), so one tree tests every
  // limit.
  for (int n = 0; n < 9; ++n) {
    const std::string number = std::to_string(n);
    put(root / ("sys/block/fd" + number) / "size");
    put(root / ("proc/sys/dev/parport/parport" + number) / "base-addr");
    put(root / ("sys/class/tty/ttyS" + number) / "type", "4\n");
  }
  LinuxHardwareProbes probes(root);
  EXPECT_EQ(probes.floppy_drives(), 4);
  EXPECT_EQ(probes.parallel_ports(), 3);
  EXPECT_EQ(probes.serial_ports(), 7);
}

// The label of the line decides the machine model: a flags line gives kPcAtModel even without fpu,
// while Features and isa lines give none. The coprocessor depends on the words after the label,
// and fpu, fp and vfp each count as one.
TEST(LinuxHardwareProbes, ReadsTheCoprocessorAndMachineFromTheProcessor) {
  struct Row {
    const char* cpuinfo;
    bool coprocessor;
    std::optional<std::uint8_t> model;
  };
  const Row rows[] = {
      {"flags\t\t: fpu vme de\n", true, kPcAtModel},
      {"flags\t\t: vme de\n", false, kPcAtModel},
      {"Features\t: fp asimd evtstrm\n", true, std::nullopt},
      {"Features\t: half thumb vfp edsp\n", true, std::nullopt},
      {"isa\t\t: rv64imac\n", false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cpuinfo);
    // Each row gets its own directory, so no cpuinfo from an earlier row is left behind.
    test::TempDir dir;
    put(dir.path() / "proc/cpuinfo", row.cpuinfo);
    LinuxHardwareProbes probes(dir.path());
    EXPECT_EQ(probes.math_coprocessor(), row.coprocessor);
    EXPECT_EQ(probes.machine_model(), row.model);
  }
}

TEST(LinuxHardwareProbes, GivesSaneAnswersOnThisMachine) {
  LinuxHardwareProbes probes;
  EXPECT_GT(probes.total_ram_kb(), 0u);
  EXPECT_LT(probes.extended_memory_kb(), probes.total_ram_kb());
  EXPECT_GE(probes.floppy_drives(), 1);
  EXPECT_LE(probes.floppy_drives(), 4);
  EXPECT_GE(probes.parallel_ports(), 0);
  EXPECT_LE(probes.parallel_ports(), 3);
  EXPECT_GE(probes.serial_ports(), 0);
  EXPECT_LE(probes.serial_ports(), 7);
  // The date may be missing on a real machine; when present it has at most the 8 characters of
  // MM/DD/YY.
  if (const std::optional<std::string> date = probes.rom_bios_date()) {
    EXPECT_LE(date->size(), 8u);
  }
  // The other probes have no answer that every machine shares; they must answer all the same.
  probes.clock_calendar_board();
  probes.math_coprocessor();
  probes.game_port();
  probes.floppy_drive_type(0);
  probes.machine_model();
}

}  // namespace
}  // namespace zk
