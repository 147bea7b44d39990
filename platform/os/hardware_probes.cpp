#include "platform/os/hardware_probes.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/base/text_format.h"
#include "platform/os/dos_files.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

constexpr int kMostParallelPorts = 3;
constexpr int kMostSerialPorts = 7;
constexpr int kMostFloppyDrives = 4;
constexpr std::uint64_t kFirstMegabyteKb = 1024;

std::string read_file(const fs::path& path) { return dos::read_binary(path.string()).value_or(""); }

// The words of a text, split at white space.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_white_space(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_white_space(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The lines of a text, without their line feeds.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<long long> read_number(const fs::path& path) {
  const std::string text = read_file(path);
  const std::string_view digits = trim_white_space(text);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// What a directory holds; nothing when it does not exist.
std::vector<fs::path> entries_of(const fs::path& directory) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator item(directory, error), end; !error && item != end; item.increment(error)) {
    entries.push_back(item->path());
  }
  return entries;
}

// How many entries of a directory are named by the prefix and a number,
// such as fd0 or rtc1.
std::size_t count_numbered(const fs::path& directory, std::string_view prefix) {
  const std::vector<fs::path> entries = entries_of(directory);
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const fs::path& entry) {
    const std::string name = entry.filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  }));
}

int count_up_to(std::size_t count, int most) { return static_cast<int>(std::min<std::size_t>(count, most)); }

// The words after the colon on every line of /proc/cpuinfo that names the
// field.
std::vector<std::string> cpuinfo_words(const fs::path& root, std::string_view field) {
  const std::string text = read_file(root / "proc/cpuinfo");
  std::vector<std::string> words;
  for (const std::string_view line : lines_of(text)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || trim_white_space(line.substr(0, colon)) != field) continue;
    for (const std::string_view word : words_of(line.substr(colon + 1))) words.emplace_back(word);
  }
  return words;
}

bool has_any_word(const std::vector<std::string>& words, std::initializer_list<std::string_view> wanted) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
  });
}

}  // namespace

LinuxHardwareProbes::LinuxHardwareProbes(std::filesystem::path root) : root_(std::move(root)) {}

// The firmware gives its date as MM/DD/YYYY; the ROM held eight characters,
// MM/DD/YY, so the century goes. A date in any other form is shown as far
// as eight characters go.
std::optional<std::string> LinuxHardwareProbes::rom_bios_date() {
  const std::string text = read_file(root_ / "sys/class/dmi/id/bios_date");
  const std::string date(trim_white_space(text));
  if (date.empty()) return std::nullopt;
  if (date.size() == 10 && date[2] == '/' && date[5] == '/') return date.substr(0, 6) + date.substr(8);
  return date.substr(0, 8);
}

bool LinuxHardwareProbes::clock_calendar_board() {
  return count_numbered(root_ / "sys/class/rtc", "rtc") > 0;
}

// x86 processors list "fpu" among their flags, ARM ones "fp" or "vfp" among
// their features.
bool LinuxHardwareProbes::math_coprocessor() {
  return has_any_word(cpuinfo_words(root_, "flags"), {"fpu"}) ||
         has_any_word(cpuinfo_words(root_, "Features"), {"fp", "vfp"});
}

std::optional<ExpandedMemoryPages> LinuxHardwareProbes::expanded_memory() { return std::nullopt; }

std::uint64_t LinuxHardwareProbes::total_ram_kb() {
  const std::string text = read_file(root_ / "proc/meminfo");
  for (const std::string_view line : lines_of(text)) {
    const auto words = words_of(line);
    if (words.size() < 2 || words[0] != "MemTotal:") continue;
    std::uint64_t kb = 0;
    const auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), kb);
    return error == std::errc() ? kb : 0;
  }
  return 0;
}

std::uint64_t LinuxHardwareProbes::extended_memory_kb() {
  const std::uint64_t total = total_ram_kb();
  return total > kFirstMegabyteKb ? total - kFirstMegabyteKb : 0;
}

// Joysticks, which took the game port's place, appear as js0, js1, ...
bool LinuxHardwareProbes::game_port() { return count_numbered(root_ / "sys/class/input", "js") > 0; }

int LinuxHardwareProbes::floppy_drives() {
  const int found = count_up_to(count_numbered(root_ / "sys/block", "fd"), kMostFloppyDrives);
  return std::max(found, 1);
}

// The floppy driver shows each drive's type from the CMOS set-up, which
// uses the BIOS drive type numbers.
std::optional<int> LinuxHardwareProbes::floppy_drive_type(int drive) {
  const std::optional<long long> type =
      read_number(root_ / "sys/block" / ("fd" + std::to_string(drive)) / "device/cmos");
  if (!type) return std::nullopt;
  return static_cast<int>(*type);
}

// Every port that the parallel-port driver has found has its settings here.
int LinuxHardwareProbes::parallel_ports() {
  return count_up_to(count_numbered(root_ / "proc/sys/dev/parport", "parport"), kMostParallelPorts);
}

// The kernel keeps serial lines for ports that may not exist; a line with a
// port behind it has a UART type other than 0 (unknown).
int LinuxHardwareProbes::serial_ports() {
  const std::vector<fs::path> lines = entries_of(root_ / "sys/class/tty");
  const auto ports = std::count_if(lines.begin(), lines.end(), [](const fs::path& line) {
    const std::optional<long long> type = read_number(line / "type");
    return type && *type != 0;
  });
  return count_up_to(static_cast<std::size_t>(ports), kMostSerialPorts);
}

// Only x86 processors report their features as "flags", and x86 machines
// are PC/AT compatibles.
std::optional<std::uint8_t> LinuxHardwareProbes::machine_model() {
  if (cpuinfo_words(root_, "flags").empty()) return std::nullopt;
  return kPcAtModel;
}

}  // namespace zk
