// The monkey: the whole program, in this process, on a terminal that hands
// out random keys, mouse reports, escape sequences, pastes and bad bytes,
// with the command runner, the hardware probes and the clock faked and the
// directory search real on a small prepared folder. Each time the program
// ends it starts again (on the menu, page and choice its DEFAULT.BAT goes
// back to), until the actions are used up; after each end the files it
// wrote must still read. Prints the figures; hardening/README.md tells more.
//
//   zeltik_monkey [-n ACTIONS] [-s SEED] [-r STARTS] [-t FROM]
//     -n  actions to hand out (100000)      -s  seed of the random input (1)
//     -r  fresh files every this many starts (25)
//     -t  print every input from this number on (to reproduce a fault)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "app/program.h"
#include "hardening/monkey/monkey_terminal.h"
#include "hardening/monkey/random_input.h"
#include "hardening/monkey/screen_census.h"
#include "hardening/monkey/wait_watch.h"
#include "hardening/monkey/written_files.h"
#include "interpreter/batch_translator.h"
#include "model/menu_book.h"
#include "platform/help/platform.h"
#include "platform/os/directory_reader.h"
#include "platform/os/dos_files.h"
#include "tests/support/session.h"

namespace zk::monkey {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::uint64_t actions = 100'000;
  std::uint64_t seed = 1;
  int fresh_every = 25;
  std::uint64_t trace_from = 0;  // 0: no trace
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
    if (flag == "-n") {
      options.actions = value;
    } else if (flag == "-s") {
      options.seed = value;
    } else if (flag == "-r" && value > 0) {
      options.fresh_every = static_cast<int>(value);
    } else if (flag == "-t") {
      options.trace_from = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// A menu book of every kind of path: sub-menus found, made, guarded, cut
// off or misnamed, parameters, guards, separators and the ~ that stays.
void write_path_book(const std::string& name) {
  MenuBook book = test::test_book(4);
  const std::vector<std::vector<std::string>> paths = {
      {"%SUB", "%ZELTIK 2 3", "%^ZELTIK", "%", "% SUB", "%" + std::string(74, 'L'), "%ZELTIK 0 0",
       "%ZELTIK 9 9", "%../UP", "@echo # and # ; echo ^done~"},
      {"@ls #", "echo one;echo two", "echo ^guarded", "@#", "~", "#;#;#", "@", "", "@" + std::string(70, ';'),
       "echo done~"},
  };
  for (std::size_t p = 0; p < paths.size(); ++p) {
    for (std::size_t k = 0; k < paths[p].size(); ++k) {
      book.page(static_cast<int>(p + 1)).slot(static_cast<int>(k + 1)).path = paths[p][k];
    }
  }
  book.page(2).slot(8).set_name("       starts with blanks");
  test::write_book(book, name);
}

// The shipped files, with the demo book or the monkey's own as ZELTIK.DAT,
// and a few files of the user's, for the directory listing.
void prepare_folder(const fs::path& folder, bool path_book) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const char* name : {"ZK-RUN.CFG", "ZELTIK.DAT", "ZELTIK.HLP", "SCRN1.OVL", "MENU"}) {
    fs::copy_file(fs::path(ZELTIK_MONKEY_SHIPPED_DIR) / name, folder / name);
  }
  fs::create_directory(folder / "SUBDIR");
  for (const char* name :
       {"NOTES.TXT", "a long file name.text", "lower.bat", "SUBDIR/README.TXT", "SUBDIR/DATA.BIN"}) {
    std::ofstream(folder / name) << "monkey\r\n";
  }
  if (path_book) {
    fs::remove(folder / "ZELTIK.DAT");
    write_path_book("ZELTIK.DAT");
  }
}

// The arguments of the next start: those of the start batch's line that
// DEFAULT.BAT ends with, or now and then some of the monkey's own.
std::vector<std::string> next_arguments(std::mt19937_64& rng) {
  if (std::bernoulli_distribution(0.15)(rng)) {
    static const std::vector<std::vector<std::string>> kOwn = {
        {},
        {"ZELTIK", "2", "3"},
        {"NOFILE", "1", "1"},
        {"ZELTIK.DAT", "0", "11"},
        {"ZELTIK.DAT", "99999999999", "-4"},
        {"ZELTIK.DAT", "x", "y"},
        {"ZELTIK.DAT"},
        {std::string(200, 'M'), "1", "1"},
    };
    return kOwn[std::uniform_int_distribution<std::size_t>(0, kOwn.size() - 1)(rng)];
  }
  const auto text = dos::read_text("DEFAULT.BAT");
  if (!text) return {};
  std::string last_line = *text;
  while (!last_line.empty() && last_line.back() == '\n') last_line.pop_back();
  last_line = last_line.substr(last_line.find_last_of('\n') + 1);
  const std::vector<std::string> words = batch::words_of(last_line);
  if (words.size() != 4) return {};
  return {words.begin() + 1, words.end()};
}

test::HardwareAnswers machine(std::mt19937_64& rng) {
  if (std::bernoulli_distribution(0.5)(rng)) return {};
  return {.rom_bios_date = "06/10/92",
          .clock_calendar_board = true,
          .math_coprocessor = true,
          .expanded_memory = ExpandedMemoryPages{.free_pages = 12, .total_pages = 64},
          .total_ram_kb = 640,
          .extended_memory_kb = 15360,
          .game_port = true,
          .floppy_drives = 2,
          .floppy_drive_types = {4, 2, std::nullopt, std::nullopt},
          .parallel_ports = 1,
          .serial_ports = 2,
          .machine_model = 0xFC};
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w.substr(0, 20);
  return out;
}

const InputLog* g_log = nullptr;
void print_log_on_death() {
  if (g_log) g_log->print(stderr);
}

struct Findings {
  std::vector<std::string> lines;
  void add(std::string line) {
    std::fprintf(stderr, "monkey: %s\n", line.c_str());
    if (g_log) g_log->print(stderr);
    lines.push_back(std::move(line));
  }
};

int run(const Options& options) {
  test::TempDir root;
  // Three folders down, so that a menu file named "..\X" stays in the monkey's tree.
  const fs::path folder = root.path() / "a" / "b" / "work";
  fs::create_directories(folder);
  fs::current_path(folder);
  prepare_folder(folder, false);

  InputLog log(options.trace_from);
  g_log = &log;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(print_log_on_death);
#endif
  WaitWatch watch(log);
  RandomInput input(options.seed);
  input.known_passwords = stored_passwords;
  InputBudget budget{.actions_left = options.actions};
  ScreenCensus census;
  // The clock starts on an ordinary day, or just before a new century or
  // a 32-bit time_t runs out, by the seed.
  const std::vector<DateTime> kClockStarts = {
      {1992, 1, 5, 10, 30, 0, 0}, {1999, 12, 31, 23, 55, 0, 0}, {2038, 1, 19, 3, 0, 0, 0}};
  VirtualClock clock(kClockStarts[options.seed % kClockStarts.size()]);
  std::mt19937_64 rng(options.seed * 0x9E3779B97F4A7C15ULL + 1);
  Findings findings;
  FilesChecked checked;
  std::map<int, std::uint64_t> exit_codes;
  std::map<std::string, std::uint64_t> commands;
  std::uint64_t starts = 0, commands_run = 0;
  std::vector<std::string> args;

  while (budget.actions_left > 0) {
    if (starts > 0 && starts % static_cast<std::uint64_t>(options.fresh_every) == 0) {
      // The shipped demo book and the monkey's own by turns.
      prepare_folder(folder, starts / static_cast<std::uint64_t>(options.fresh_every) % 2 == 1);
      args.clear();
    }
    const TerminalKind kind{.kitty = std::bernoulli_distribution(0.5)(rng),
                            .mouse = std::bernoulli_distribution(0.9)(rng),
                            .colour = std::bernoulli_distribution(0.85)(rng)};
    test::RecordingRunner runner;
    test::FakeHardwareProbes probes;
    probes.answers = machine(rng);
    PosixDirectoryReader directories;
    MonkeyTerminal terminal(clock, input, budget, log, watch, kind);
    Platform platform(terminal, clock, runner, directories, probes);
    terminal.on_screen = [&] {
      census.look(terminal.screen(), terminal.presents(), terminal.in_shell_mode(),
                  platform.help.category_to_show());
    };
    ++starts;
    log.add("start " + std::to_string(starts) + " [" + joined(args) + "]" + (kind.kitty ? " kitty" : "") +
            (kind.mouse ? "" : " no-mouse") + (kind.colour ? "" : " mono"));
    bool used_up = false;
    int code = 0;
    try {
      code = run_program(args, platform);
    } catch (const ActionsUsedUp&) {
      used_up = true;
    } catch (const std::exception& error) {
      findings.add(std::string("exception out of the program: ") + error.what());
    }
    fs::current_path(folder);
    commands_run += runner.lines.size();
    for (const std::string& line : runner.lines) {
      const auto words = batch::words_of(line);
      ++commands[words.empty() ? "(empty)" : words[0].substr(0, 12)];
    }
    if (!used_up) {
      ++exit_codes[code];
      if (code != 0 && code != 143) {
        findings.add("the program ended with code " + std::to_string(code) + ": " + terminal.console());
      }
    }
    for (std::string& fault : check_written_files(checked)) findings.add("written file unreadable: " + fault);
    args = next_arguments(rng);
  }

  const DateTime start = kClockStarts[options.seed % kClockStarts.size()], end = clock.now();
  std::printf("monkey: seed %llu; virtual time from %04d-%02d-%02d %02d:%02d to %04d-%02d-%02d %02d:%02d\n",
              static_cast<unsigned long long>(options.seed), start.year, start.month, start.day, start.hour,
              start.minute, end.year, end.month, end.day, end.hour, end.minute);
  std::printf("actions handed out: %llu (input events %llu, bytes through the decoder %llu)\n",
              static_cast<unsigned long long>(options.actions - budget.actions_left),
              static_cast<unsigned long long>(budget.events),
              static_cast<unsigned long long>(budget.bytes_fed));
  std::printf("program starts: %llu; ends by exit code:", static_cast<unsigned long long>(starts));
  for (const auto& [code, count] : exit_codes)
    std::printf(" %d x%llu", code, static_cast<unsigned long long>(count));
  std::printf("\n");
  census.print(stdout);
  std::vector<std::pair<std::uint64_t, std::string>> by_count;
  for (const auto& [word, count] : commands) by_count.emplace_back(count, word);
  std::sort(by_count.rbegin(), by_count.rend());
  constexpr std::size_t kWordsShown = 12;
  std::printf("commands run (faked): %llu; the most run by first word:",
              static_cast<unsigned long long>(commands_run));
  for (std::size_t i = 0; i < by_count.size() && i < kWordsShown; ++i) {
    std::printf(" %s x%llu", by_count[i].second.c_str(), static_cast<unsigned long long>(by_count[i].first));
  }
  std::printf("\n");
  std::printf("longest wait between events: %.1f ms (after %s)\n", watch.longest_ms(),
              watch.longest_after().c_str());
  std::printf("waits over %lld ms: %zu\n", static_cast<long long>(WaitWatch::kIgnoredAfter.count()),
              watch.ignored().size());
  for (const std::string& line : watch.ignored()) std::printf("  %s\n", line.c_str());
  std::printf(
      "files checked after the ends: menu files %llu (%zu names), ZK-RUN.CFG %llu, DEFAULT.BAT %llu\n",
      static_cast<unsigned long long>(checked.menu_files), checked.menu_names.size(),
      static_cast<unsigned long long>(checked.run_configs),
      static_cast<unsigned long long>(checked.batch_files));
  std::printf("menu files written:");
  for (const std::string& name : checked.menu_names) std::printf(" %s", name.substr(0, 20).c_str());
  std::printf("\n");
  std::printf("faults: %zu\n", findings.lines.size() + watch.ignored().size());
  for (const std::string& line : findings.lines) std::printf("  %s\n", line.c_str());
  g_log = nullptr;
  return findings.lines.empty() && watch.ignored().empty() ? 0 : 1;
}

}  // namespace
}  // namespace zk::monkey

int main(int argc, char** argv) {
  zk::monkey::Options options;
  if (!zk::monkey::parse_options(argc, argv, options)) {
    std::fprintf(stderr, "usage: zeltik_monkey [-n ACTIONS] [-s SEED] [-r STARTS] [-t FROM]\n");
    return 2;
  }
  return zk::monkey::run(options);
}
