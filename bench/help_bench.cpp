// help_bench: the time from F1 to a help category shown in the help window,
// in the process, with the kit on a terminal that only notes the time of
// every screen it is given. The category is found by number (F1 on the last
// category of the index) and by name (Enter on a cross-reference to it).
//
//   help_bench HELP-FILE [RUNS]
//
// The help file is read as BENCH.HLP in its own directory, as the viewer
// reads its file in the current directory at every F1.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/help/format/help_file_format.h"
#include "platform/help/platform.h"
#include "platform/os/directory_reader.h"
#include "platform/os/dos_files.h"
#include "platform/os/hardware_probes.h"
#include "platform/os/posix_services.h"
#include "bench/timing_terminal.h"

namespace {

constexpr double kTargetMs = 5.0;

// The number and name of the last category of the index.
zk::help_file::IndexRecord last_category(const std::string& bytes) {
  zk::help_file::IndexRecord last;
  const std::size_t index = bytes.find('\n') + 1;
  for (std::size_t at = index; at + zk::help_file::kRecordSize <= bytes.size();
       at += zk::help_file::kRecordSize) {
    const auto record =
        zk::help_file::decode_record(std::string_view(bytes).substr(at, zk::help_file::kRecordSize));
    if (record.offset == zk::help_file::kEndOfIndex) break;
    last = record;
  }
  return last;
}

struct Figures {
  double median, p95, max;
};

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

void report(const char* what, const std::vector<double>& ms) {
  const Figures f = figures(ms);
  std::printf("%-34s %8.3f %8.3f %8.3f   <= %.0f ms  %s\n", what, f.median, f.p95, f.max, kTargetMs,
              f.p95 <= kTargetMs ? "PASS" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: help_bench HELP-FILE [RUNS]\n");
    return 2;
  }
  const int runs = argc == 3 ? std::atoi(argv[2]) : 200;
  const std::filesystem::path file = std::filesystem::absolute(argv[1]);
  std::filesystem::current_path(file.parent_path());
  const auto bytes = zk::dos::read_binary(file.filename().string());
  if (!bytes || runs < 1) {
    std::fprintf(stderr, "help_bench: cannot read %s\n", argv[1]);
    return 1;
  }
  const zk::help_file::IndexRecord last = last_category(*bytes);

  zk::bench::TimingTerminal terminal;
  zk::RealClock clock;
  zk::bench::NoCommands commands;
  zk::PosixDirectoryReader directories;
  zk::LinuxHardwareProbes probes;
  zk::Platform platform(terminal, clock, commands, directories, probes);
  if (!platform.kit.open_window(0, 0, 24, 79, zk::BorderStyle::None, 7, 7)) return 1;
  platform.help.define(file.filename().string(), zk::keys::kF1, {0x3F, 0x30, 0x3F, 0x70}, nullptr);
  const zk::keys::Key kQuit = zk::keys::key_for_char('q');

  // The first F1 shows category 1, whose page begins with a reference to
  // the last category: Enter finds that one by its name.
  std::vector<double> by_number, by_name;
  for (int run = -10; run < runs; ++run) {
    platform.help.set_category(last.number);
    terminal.script({zk::keys::kF1, zk::keys::kEsc, kQuit});
    platform.keyboard.read_key();
    const double number_ms = terminal.ms_to_screen_after(0);

    platform.help.set_category(1);
    terminal.script({zk::keys::kF1, zk::keys::kEnter, zk::keys::kEsc, kQuit});
    platform.keyboard.read_key();
    const double name_ms = terminal.ms_to_screen_after(1);
    if (run < 0) continue;  // warming up
    by_number.push_back(number_ms);
    by_name.push_back(name_ms);
  }

  std::printf("help viewer: F1 (or Enter on a cross-reference) to the category shown, in-process\n");
  std::printf("on a headless terminal, the file read anew at every F1 as the viewer does\n");
  std::printf("file: %zu bytes, last category %u \"%s\", %d runs each\n\n", bytes->size(), last.number,
              last.name.c_str(), runs);
  std::printf("%-34s %8s %8s %8s   %s\n", "lookup (ms)", "median", "p95", "max", "target (p95)");
  report(("by number: F1 on " + std::to_string(last.number)).c_str(), by_number);
  report(("by name: Enter on ^" + last.name + "^").c_str(), by_name);
  return 0;
}
