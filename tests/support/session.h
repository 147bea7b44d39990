#pragma once
// A whole ZELTIK session in the test process: a temporary working directory,
// the headless terminal with its script, a virtual clock, a recorder of
// command lines, and a directory search and hardware probes with canned
// answers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/zeltik.h"
#include "model/menu_book.h"
#include "model/run_config.h"
#include "platform/help/platform.h"
#include "platform/os/command_runner.h"
#include "tests/support/fake_directory_reader.h"
#include "tests/support/fake_hardware_probes.h"
#include "tests/support/headless_terminal.h"

namespace zk::test {

// Creates a fresh directory, makes it current, and removes it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class RecordingRunner final : public CommandRunner {
 public:
  void run(const std::string& line) override {
    lines.push_back(line);
    if (while_running) while_running(line);
  }
  std::vector<std::string> lines;
  // Called with each line as if the command were running then.
  std::function<void(const std::string&)> while_running;
};

// Settings whose 15 colours all differ, so every element's colour shows
// (tests/support/test_colours.h names them).
RunConfig test_config();
// Writes a run configuration file as the program would.
void write_config(const RunConfig& config, const std::string& name = kRunConfigFile);
// A book of the given number of pages whose choice k of page p is named
// "Page p choice k" with description "Description p.k".
MenuBook test_book(int pages);
void write_book(const MenuBook& book, const std::string& name);
std::string read_file(const std::string& name);
void write_file(const std::string& name, const std::string& bytes);

class Session {
 public:
  Session();

  // Runs the program until it ends (its exit code) or the script runs out
  // while it waits for input (nothing).
  std::optional<int> run(const std::vector<std::string>& args = {});

  TempDir dir;
  VirtualClock clock;
  HeadlessTerminal terminal{clock};
  RecordingRunner commands;
  FakeDirectoryReader directories;
  FakeHardwareProbes probes;
  Platform platform{terminal, clock, commands, directories, probes};
};

// The program's state on a session of its own, for driving its pieces
// directly: test settings, a test book of the given pages and, under the
// screens, the borderless backdrop that start-up opens.
struct DirectRun {
  explicit DirectRun(int pages = 1);
  // Draws the main screen and its highlight, as the main loop shows it.
  const ScreenImage& draw_main_screen();

  Session session;
  ProgramState program{session.platform};
  Zeltik& z = program.z;
};

}  // namespace zk::test
