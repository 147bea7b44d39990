#pragma once
// Which screens the monkey reached: the program's screens and dialogs, each
// known by a text only it shows; the window titles on the screen that are
// none of them; and the help categories the program set.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/terminal/screen_image.h"

namespace zk::monkey {

class ScreenCensus {
 public:
  ScreenCensus();

  // The screen as presented or as the program waits for input; presents
  // counts the screens presented, so a screen is read only once.
  void look(const ScreenImage& screen, int presents, bool shell_mode, int help_category);

  int known_reached() const;
  int known_count() const { return static_cast<int>(known_.size()); }
  void print(std::FILE* out) const;

 private:
  std::map<std::string, std::uint64_t> known_;  // every known screen, with the times it was seen
  std::map<std::string, std::uint64_t> other_titles_;
  std::map<int, std::uint64_t> help_categories_;
  int last_presents_ = -1;
  bool last_shell_mode_ = false;
};

}  // namespace zk::monkey
