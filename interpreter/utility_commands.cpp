#include "interpreter/utility_commands.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>

#include "interpreter/command_shell.h"
#include "interpreter/copy_command.h"
#include "interpreter/dos_path.h"
#include "platform/base/text_format.h"

namespace zk::batch {
namespace {

using Parameters = std::vector<std::string>;

// No size exceeds this value, so the limit test in parameters_of never refuses a row that uses it.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// One row of the command table. The defaults are the strict ones: a row that sets only a name and
// a function, like COMMAND, refuses every parameter and every switch.
struct Utility {
  std::string_view name;
  // Parameters after the switches are taken out; more are refused.
  std::size_t most_parameters = 0;
  // Switches taken and ignored, their effect being what happens here anyway.
  std::vector<std::string_view> ignored_switches = {};
  // The parameters are not looked at (a command that does nothing here).
  bool takes_anything = false;
  // The dialog that runs it closes the command screen at once.
  bool waits_after_refusal = false;
  // Called only with parameters that parameters_of has accepted; its result becomes the exit
  // status.
  std::function<int(const Parameters&, const UtilityServices&)> run;
};

// The view points into the parameters and must not outlive them. A missing parameter and an empty
// one look the same to the callers.
std::string_view first_or_empty(const Parameters& parameters) {
  return parameters.empty() ? std::string_view() : std::string_view(parameters[0]);
}

int not_available(std::string_view name, const Console& console) {
  console.write_error(std::string(name) + " is not available on this system; no disk was touched.\n");
  return 1;
}

int copy(const Parameters& parameters, const UtilityServices& services) {
  if (parameters.empty()) {
    services.console.write_error("Required parameter missing\n");
    return 1;
  }
  return copy_command(services.directories, services.console, services.steady_clock, parameters[0],
                      parameters.size() > 1 ? std::string_view(parameters[1]) : std::string_view());
}

// The disk that holds the path (a drive alone, or nothing, is the current
// directory's: one file system holds everything).
int check_disk(const Parameters& parameters, const UtilityServices& services) {
  const std::string_view target = first_or_empty(parameters);
  const std::optional<std::string> found = find_entry(services.directories, target);
  std::optional<DiskSpace> space;
  if (found)
    space = services.directories.disk_space(is_directory(*found) ? *found : split_path(*found).directory);
  if (!space) {
    services.console.write_error(target.empty() ? "The current directory cannot be found\n"
                                                : "Path not found - " + visible_text(target) + "\n");
    return 1;
  }
  services.console.write(format("\n%12llu bytes total disk space\n%12llu bytes available on disk\n",
                                static_cast<unsigned long long>(space->total_bytes),
                                static_cast<unsigned long long>(space->free_bytes)));
  return 0;
}

// Built on the first call and kept until the program ends, so the pointers that utility_named
// hands out stay valid. Rows must name their fields in the order Utility declares them.
const std::vector<Utility>& utilities() {
  static const std::vector<Utility> table = {
      {.name = "COMMAND",
       .run = [](const Parameters&, const UtilityServices& s) { return run_shell(s.shell, s.console); }},
      {.name = "COPY",
       .most_parameters = 2,
       .ignored_switches = {"/B", "/V", "/Y"},
       .waits_after_refusal = true,
       .run = copy},
      {.name = "CHKDSK", .most_parameters = 1, .run = check_disk},
      {.name = "TIME",
       .most_parameters = 1,
       .waits_after_refusal = true,
       .run = [](const Parameters& p,
                 const UtilityServices& s) { return time_command(s.clock, s.console, first_or_empty(p)); }},
      {.name = "DATE",
       .most_parameters = 1,
       .waits_after_refusal = true,
       .run = [](const Parameters& p,
                 const UtilityServices& s) { return date_command(s.clock, s.console, first_or_empty(p)); }},
      {.name = "FORMAT",
       .most_parameters = kAnyNumber,
       .takes_anything = true,
       .run = [](const Parameters&, const UtilityServices& s) { return not_available("FORMAT", s.console); }},
      {.name = "DISKCOPY",
       .most_parameters = kAnyNumber,
       .takes_anything = true,
       .run = [](const Parameters&,
                 const UtilityServices& s) { return not_available("DISKCOPY", s.console); }},
  };
  return table;
}

// The whole word must match apart from case: "copy" finds COPY, but "COPY.COM" finds nothing and
// gives null.
const Utility* utility_named(std::string_view word) {
  const std::string name = upper_case(word);
  for (const Utility& utility : utilities()) {
    if (utility.name == name) return &utility;
  }
  return nullptr;
}

// A DOS switch: a slash and one letter. A longer word after a slash is a
// POSIX path ("/tmp").
bool is_switch(std::string_view word) {
  // isalpha is undefined for negative values, which a plain char above 127 can have; hence the
  // cast.
  return word.size() == 2 && word[0] == '/' && std::isalpha(static_cast<unsigned char>(word[1]));
}

// The parameters without the switches, or the message that refuses them.
std::optional<std::string> parameters_of(const Utility& utility, const std::vector<std::string>& words,
                                         Parameters& parameters) {
  // Word 0 is the command itself.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    // With takes_anything a switch falls through and is kept as a parameter, so "FORMAT A: /S"
    // still reaches its own message.
    if (!utility.takes_anything && is_switch(word)) {
      const auto& ignored = utility.ignored_switches;
      // The table lists switches in upper case, so "/v" must be raised to match "/V".
      if (std::find(ignored.begin(), ignored.end(), upper_case(word)) == ignored.end())
        return "Invalid switch - " + word;
      continue;
    }
    parameters.push_back(word);
  }
  // The limit is also the index of the first parameter too many: for "COPY A B C" it is 2, which
  // names C. The test guarantees that this element exists.
  if (parameters.size() > utility.most_parameters)
    return "Too many parameters - " + parameters[utility.most_parameters];
  return std::nullopt;
}

}  // namespace

bool is_utility_command(std::string_view word) { return utility_named(word) != nullptr; }

int run_utility_command(const std::vector<std::string>& words, const UtilityServices& services) {
  const Utility* utility = words.empty() ? nullptr : utility_named(words[0]);
  if (utility == nullptr) {
    services.console.write_error(
        "zkcmd: not a utility command: " + visible_text(words.empty() ? "" : words[0]) + "\n");
    return 2;
  }
  Parameters parameters;
  int status = 1;
  if (const std::optional<std::string> refusal = parameters_of(*utility, words, parameters)) {
    // The refusal quotes the word refused.
    services.console.write_error(visible_text(*refusal) + "\n");
  } else {
    status = utility->run(parameters, services);
  }
  if (status != 0 && utility->waits_after_refusal) pause_after_refusal(services.console);
  return status;
}

}  // namespace zk::batch
