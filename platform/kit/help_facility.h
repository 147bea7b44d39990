#pragma once
// The help facility as the program defines it at start-up: the help file,
// the key that opens help, the window colours, the action run when the help
// window opens, and the stack of help categories that tells which text
// belongs to the screen now up.

#include <array>
#include <functional>
#include <string>

#include "platform/terminal/bios_keys.h"
#include "platform/terminal/screen_image.h"

namespace zk {

struct HelpColours {
  Attribute border = 0;
  Attribute text = 0;
  Attribute selected = 0;
  Attribute bar = 0;
};

class HelpFacility {
 public:
  static constexpr int kStackDepth = 20;

  void define(std::string file_name, keys::Key help_key, HelpColours colours,
              std::function<void()> open_action) {
    file_name_ = std::move(file_name);
    help_key_ = help_key;
    colours_ = colours;
    open_action_ = std::move(open_action);
  }

  // The category now in force is the top of the stack.
  void set_category(int category) { stack_[static_cast<std::size_t>(depth_)] = category; }
  // False when the stack is full (or empty for pop).
  bool push_category(int category) {
    if (depth_ + 1 >= kStackDepth) return false;
    stack_[static_cast<std::size_t>(++depth_)] = category;
    return true;
  }
  bool pop_category() {
    if (depth_ == 0) return false;
    --depth_;
    return true;
  }
  int category() const { return stack_[static_cast<std::size_t>(depth_)]; }
  // Empties the stack: category 0 alone is left.
  void clear_categories() {
    stack_.fill(0);
    depth_ = 0;
  }

  const std::string& file_name() const { return file_name_; }
  keys::Key help_key() const { return help_key_; }
  const HelpColours& colours() const { return colours_; }
  const std::function<void()>& open_action() const { return open_action_; }

 private:
  std::string file_name_;
  keys::Key help_key_ = keys::kF1;
  HelpColours colours_;
  std::function<void()> open_action_;
  std::array<int, kStackDepth> stack_{};
  int depth_ = 0;
};

}  // namespace zk
