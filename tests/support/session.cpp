/*
 * Builds the surroundings a test needs to run the program in-process: a temporary working
 * directory, known settings and menu books, and the files that hold them. Relative file names land
 * in the temporary directory for as long as a TempDir lives. Session runs the whole program on
 * scripted input, while DirectRun prepares the state by hand so a test can call single screens.
 */
#include "tests/support/session.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/program.h"
#include "core/menu_screen.h"
#include "model/menu_file.h"
#include "model/scramble.h"
#include "platform/os/dos_files.h"
#include "tests/support/test_colours.h"

namespace zk::test {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  // mkdtemp writes the chosen name over the X characters, so it needs this writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "zeltik-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // Steps out of the directory before deleting it. The error code overload keeps a failed removal
  // from throwing out of a destructor.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

RunConfig test_config() {
  RunConfig config;
  config.menu_editing_allowed = 'Y';
  config.date_time_displayed = 'Y';
  config.screen_blank_time = 300;
  // Colour entries count from 1 to kColourCount inclusive.
  for (int entry = 1; entry <= kColourCount; ++entry) {
    config.colours[static_cast<std::size_t>(entry)] = test_colour(entry);
  }
  config.program_start_name = "MENU";
  config.menu_title = "Test Title";
  config.menu_program_path = "MENU";
  return config;
}

void write_config(const RunConfig& config, const std::string& name) {
  // Storing the record changes the configuration, so it is done on a copy and the caller's stays
  // as it was.
  RunConfig copy = config;
  copy.store_record(MenuBook{}, scramble_key());
  write_file(name, std::string(copy.record.begin(), copy.record.end()));
}

MenuBook test_book(int pages) {
  MenuBook book;
  book.page_count = pages;
  for (int p = 1; p <= pages; ++p) {
    book.page(p).name = "Page name " + std::to_string(p);
    for (int k = 1; k <= kChoicesPerPage; ++k) {
      Choice& choice = book.page(p).slot(k);
      choice.set_name("Page " + std::to_string(p) + " choice " + std::to_string(k));
      choice.description = "Description " + std::to_string(p) + "." + std::to_string(k);
      choice.path = "echo " + std::to_string(p) + "." + std::to_string(k);
    }
  }
  return book;
}

void write_book(const MenuBook& book, const std::string& name) {
  if (dos::write_text(name, format_menu_text(book)) != dos::WriteResult::Written) {
    throw std::runtime_error("cannot write " + name);
  }
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

Session::Session() = default;

std::optional<int> Session::run(const std::vector<std::string>& args) {
  try {
    return run_program(args, platform);
  } catch (const ScriptFinished&) {
    // No value means the script ran out during a wait; an exit code means the program ended by
    // itself.
    return std::nullopt;
  }
}

DirectRun::DirectRun(int pages) {
  z.config = test_config();
  z.book = test_book(pages);
  // A zero result from open_window is taken as failure, which stops the test before it draws
  // without a backdrop.
  if (z.kit.open_window(0, 0, 24, 79, BorderStyle::None, 0, 0) == 0) throw std::runtime_error("no backdrop");
}

const ScreenImage& DirectRun::draw_main_screen() {
  redraw_menu_screen(z);
  highlight_current_choice(z);
  return z.kit.screen();
}

}  // namespace zk::test
