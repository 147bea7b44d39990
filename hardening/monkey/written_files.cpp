/*
 * Reads back the files in the current directory with the program's own loaders and gathers one
 * line of text per fault. The directory scan picks out the menu files, then the run configuration
 * and DEFAULT.BAT are checked by name; each check appends to one shared list, which is empty when
 * nothing was found. The caller's counters are added to and not reset here, so they can run on
 * over several calls.
 */
#include "hardening/monkey/written_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "interpreter/batch_translator.h"
#include "model/menu_book.h"
#include "model/menu_file.h"
#include "model/run_config.h"
#include "model/scramble.h"
#include "platform/os/dos_files.h"

namespace zk::monkey {
namespace {

// Compares the last four characters in upper case, so "menu.dat" and "MENU.DAT" both match; a name
// shorter than four has no room for the extension.
bool has_menu_extension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".DAT";
}

void check_menu_file(const std::string& name, std::vector<std::string>& faults) {
  const auto text = dos::read_text(name);
  if (!text) {
    faults.push_back(name + ": cannot be read");
    return;
  }
  MenuBook book;
  if (const auto fault = parse_menu_text(*text, book)) {
    faults.push_back(name + ", line " + std::to_string(fault->line) + ": " + fault->what);
  }
}

void check_run_config(std::vector<std::string>& faults) {
  const auto bytes = dos::read_binary(kRunConfigFile);
  if (!bytes) {
    faults.push_back(std::string(kRunConfigFile) + ": cannot be read");
    return;
  }
  // The length is checked first, so a record of another size is reported and never decoded here.
  if (bytes->size() != kRunConfigSize) {
    faults.push_back(std::string(kRunConfigFile) + ": " + std::to_string(bytes->size()) + " bytes");
    return;
  }
  RunConfig config;
  config.load_record(*bytes, scramble_key());
}

void check_batch_file(const std::string& name, std::vector<std::string>& faults) {
  const auto text = dos::read_text(name);
  if (!text) {
    faults.push_back(name + ": cannot be read");
    return;
  }
  // Both kinds the program writes (a choice's commands, the quit banner)
  // begin by turning the echo off.
  std::string first_line = text->substr(0, text->find('\n'));
  std::transform(first_line.begin(), first_line.end(), first_line.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (first_line != "ECHO OFF") faults.push_back(name + ": first line \"" + first_line + "\"");
  // Both lookups find nothing, so no line becomes a hand-over, which would end the translation
  // early: every line goes through the translator. The script is dropped.
  const batch::Lookup lookup{.batch_file = [](std::string_view) { return std::string(); },
                             .start_batch = [](std::string_view) { return std::string(); }};
  static_cast<void>(batch::translate(*text, {}, lookup, "zkcmd"));
}

}  // namespace

std::vector<std::string> check_written_files(FilesChecked& checked) {
  std::vector<std::string> faults;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (has_menu_extension(name)) {
      check_menu_file(name, faults);
      ++checked.menu_files;
      checked.menu_names.insert(name);
    }
  }
  // Unlike DEFAULT.BAT below, which may be absent, a missing run configuration is a fault.
  check_run_config(faults);
  ++checked.run_configs;
  if (dos::can_open_for_reading("DEFAULT.BAT")) {
    check_batch_file("DEFAULT.BAT", faults);
    ++checked.batch_files;
  }
  return faults;
}

// Reads the file afresh on each call, so the result follows what was last saved.
std::vector<std::string> stored_passwords() {
  const auto bytes = dos::read_binary(kRunConfigFile);
  if (!bytes) return {};
  RunConfig config;
  config.load_record(*bytes, scramble_key());
  return {config.menu_choice_password.str(), config.edit_modify_password.str(), config.quit_password.str()};
}

}  // namespace zk::monkey
