/*
 * Counts which screens turned up during a run by searching the text on the screen. look() flattens
 * the screen into lines, adds one for each known screen whose marker is found, and files window
 * titles that match no marker under their own text. The table of known screens drives the rest:
 * the constructor enters each name with a zero, so print() can also list the screens that were not
 * reached. The presents count and shell flag of the last look keep one screen from being counted
 * twice.
 */
#include "hardening/monkey/screen_census.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace zk::monkey {
namespace {

struct KnownScreen {
  const char* name;
  const char* marker;  // CP437 text that only this screen shows
};

constexpr const char* kShellMode = "command output (shell mode)";

// A marker has to lie within one row, as it is searched in text with a line break after each row.
// The entry without a marker is counted through the shell flag instead, so loops over the table
// must test for null before searching.
const std::vector<KnownScreen> kKnownScreens = {
    {"main screen", " F1 = Help "},
    {"Modify menu", " Modify "},
    {"choice editor (E)", " Editing Menu Selection "},
    {"choose page (G)", " Choose Page to Goto "},
    {"page name (P, A, I)", " Enter New Page Name "},
    {"settings menu (M)", "[ Select Item to Modify ]"},
    {"program defaults", "[ Change Program Defaults ]"},
    {"colour editor", "COLOR BLINK"},
    {"colour test menu", " TEST MENU "},
    {"password settings", "[ Change Password Defaults ]"},
    {"quick key settings", "[ Change Programmable Function Quick Keys ]"},
    {"save question", "Save this data? (Y/N)"},
    {"run password", " Run Password? "},
    {"edit password", " Edit Password? "},
    {"quit password", " Quit Password? "},
    {"access denied", "ACCESS DENIED!"},
    {"parameter prompt", " Enter Parameter "},
    {"help viewer (F1)", "[ Help ]"},
    {"system information (S)", "Press Any Key!!"},
    {"quit question (Q)", "Quit ZELTIK, are you sure?"},
    {"screen blanker", "ZELTIK has blanked the screen"},
    {"utilities panel (Shift)", " FKey  Descrip"},
    {"directory listing, filespec (Shift+F1)", "[ Filespec ]"},
    {"directory listing", "[ Directory ]"},
    {"format (Shift+F2)", "[ Format ]"},
    {"disk copy (Shift+F3)", "[ DiskCopy ]"},
    {"check disk (Shift+F4)", "[ ChkDsk ]"},
    {"copy file (Shift+F5)", "[ Copy File ]"},
    {"time (Shift+F7)", "[ Time ]"},
    {"date (Shift+F8)", "[ Date ]"},
    {"quick key prompt (Shift+F9, F10)", " Default Parameters:"},
    {"quick key without parameters", "No Default Parameters"},
    {kShellMode, nullptr},
};

std::string screen_text(const ScreenImage& screen) {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) text += static_cast<char>(screen.at(row, col).ch);
    text += '\n';
  }
  return text;
}

// The single and the double horizontal line of CP437.
bool is_horizontal_border(unsigned char c) { return c == 0xC4 || c == 0xCD; }

// Texts set into a horizontal border: a stretch between two border
// characters that begins and ends with a blank or a bracket.
std::vector<std::string> border_titles(std::string_view text) {
  std::vector<std::string> titles;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_horizontal_border(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '\n' &&
           !is_horizontal_border(static_cast<unsigned char>(text[end]))) {
      ++end;
    }
    // Writing - for a border, the row "-- Help --" first gives an empty stretch between the two
    // leading borders, which is too short, and then " Help ", which passes.
    const std::string_view inside = text.substr(i + 1, end - i - 1);
    // A stretch that ran to the end of the row has no border on its right and is no title.
    const bool closed = end < text.size() && text[end] != '\n';
    const auto ends_well = [](char c) { return c == ' ' || c == '[' || c == ']'; };
    if (closed && inside.size() >= 3 && ends_well(inside.front()) && ends_well(inside.back()) &&
        std::any_of(inside.begin(), inside.end(),
                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
      titles.emplace_back(inside);
    }
    // The closing border is looked at again, since it may also open the next title in the same
    // row.
    i = end;
  }
  return titles;
}

}  // namespace

ScreenCensus::ScreenCensus() {
  for (const KnownScreen& screen : kKnownScreens) known_[screen.name] = 0;
}

void ScreenCensus::look(const ScreenImage& screen, int presents, bool shell_mode, int help_category) {
  // Counted before the check for a repeat, so these numbers count calls and not screens.
  ++help_categories_[help_category];
  // Both must be unchanged to skip the look, so a switch into shell mode counts even when nothing
  // new was presented. last_presents_ starts at -1, which lets a first look with a count of 0
  // through.
  if (presents == last_presents_ && shell_mode == last_shell_mode_) return;
  last_presents_ = presents;
  last_shell_mode_ = shell_mode;
  if (shell_mode) {
    ++known_[kShellMode];
    return;
  }
  const std::string text = screen_text(screen);
  for (const KnownScreen& known : kKnownScreens) {
    // Several markers can match in one look, as when a dialog leaves part of another screen
    // visible, and each match is counted.
    if (known.marker != nullptr && text.find(known.marker) != std::string::npos) ++known_[known.name];
  }
  for (const std::string& title : border_titles(text)) {
    const bool known = std::any_of(kKnownScreens.begin(), kKnownScreens.end(), [&](const KnownScreen& k) {
      return k.marker != nullptr && title.find(k.marker) != std::string::npos;
    });
    if (!known) ++other_titles_[title];
  }
}

int ScreenCensus::known_reached() const {
  return static_cast<int>(
      std::count_if(known_.begin(), known_.end(), [](const auto& k) { return k.second > 0; }));
}

void ScreenCensus::print(std::FILE* out) const {
  std::fprintf(out, "screens reached: %d of %d known\n", known_reached(), known_count());
  for (const KnownScreen& screen : kKnownScreens) {
    std::fprintf(out, "  %-36s %8llu\n", screen.name,
                 static_cast<unsigned long long>(known_.at(screen.name)));
  }
  std::vector<std::pair<std::uint64_t, std::string>> others;
  for (const auto& [title, seen] : other_titles_) others.emplace_back(seen, title);
  // Sorting through reverse iterators puts the largest count first; equal counts follow in
  // descending order of title.
  std::sort(others.rbegin(), others.rend());
  constexpr std::size_t kOthersShown = 10;
  std::fprintf(out, "other window titles seen: %zu%s\n", others.size(),
               others.size() > kOthersShown ? " (the most seen:)" : "");
  for (std::size_t i = 0; i < others.size() && i < kOthersShown; ++i) {
    std::fprintf(out, "  \"%s\" %llu\n", others[i].second.c_str(),
                 static_cast<unsigned long long>(others[i].first));
  }
  std::fprintf(out, "help categories seen: %zu:", help_categories_.size());
  for (const auto& [category, seen] : help_categories_) std::fprintf(out, " %d", category);
  std::fprintf(out, "\n");
}

}  // namespace zk::monkey
