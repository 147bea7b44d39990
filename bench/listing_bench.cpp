// listing_bench: the directory listing of the utilities panel on a real
// folder, in the process, with the kit on a terminal that only notes the
// time of every screen it is given. It reports the time from Enter in the
// Filespec field to the first page on screen, and the process's
// peak resident memory.
//
//   listing_bench FOLDER [RUNS]
//
// The folder becomes the current directory and is listed as "*.*"; Esc at
// the first pause ends each listing. Peak memory is that of the whole
// process, so it is compared between folders by running this once for each.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/program.h"
#include "bench/timing_terminal.h"
#include "core/zeltik.h"
#include "platform/help/platform.h"
#include "platform/os/directory_reader.h"
#include "platform/os/hardware_probes.h"
#include "platform/os/posix_services.h"
#include "utilities/directory_listing.h"

namespace {

// One plain pass over the folder's names, as any listing must make at least
// once before it can give a name that depends on the others: the floor.
double one_directory_pass_ms() {
  const auto start = std::chrono::steady_clock::now();
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) {
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long peak_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: listing_bench FOLDER [RUNS]\n");
    return 2;
  }
  const int runs = argc == 3 ? std::atoi(argv[2]) : 20;
  std::error_code error;
  std::filesystem::current_path(argv[1], error);
  if (error || runs < 1) {
    std::fprintf(stderr, "listing_bench: cannot list %s\n", argv[1]);
    return 1;
  }

  zk::bench::TimingTerminal terminal;
  zk::RealClock clock;
  zk::bench::NoCommands commands;
  zk::PosixDirectoryReader directories;
  zk::LinuxHardwareProbes probes;
  zk::Platform platform(terminal, clock, commands, directories, probes);
  zk::ProgramState program(platform);
  zk::Zeltik& z = program.z;
  for (int entry = 1; entry <= zk::kColourCount; ++entry)
    z.config.colours[static_cast<std::size_t>(entry)] = 0x1E;
  if (!platform.kit.open_window(0, 0, 24, 79, zk::BorderStyle::None, 7, 7)) return 1;

  // Enter takes "*.*"; the first page ends at its pause, or, for a folder of
  // one page, at the closing line. Esc ends either.
  const long rss_before = peak_rss_kb();
  std::vector<double> first_page;
  for (int run = -3; run < runs; ++run) {
    terminal.script({zk::keys::kEnter, zk::keys::kEsc, zk::keys::kEsc}, "Press a key");
    zk::directory_listing(z);
    if (run >= 0) first_page.push_back(terminal.ms_to_screen_after(0));
  }
  std::vector<double> floor;
  for (int run = 0; run < runs; ++run) floor.push_back(one_directory_pass_ms());
  std::sort(floor.begin(), floor.end());
  std::sort(first_page.begin(), first_page.end());
  std::printf("first_page_ms median %.3f p95 %.3f max %.3f runs %d\n", first_page[first_page.size() / 2],
              first_page[first_page.size() * 95 / 100], first_page.back(), runs);
  std::printf("directory_pass_ms median %.3f\n", floor[floor.size() / 2]);
  std::printf("peak_rss_kb %ld before_listing_kb %ld\n", peak_rss_kb(), rss_before);
  return 0;
}
