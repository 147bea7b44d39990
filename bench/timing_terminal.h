#pragma once
// What the in-process benchmarks run the kit on: a terminal that hands out
// a script of keys and notes when it handed out each key and when each
// screen was presented, and a command runner that runs nothing.

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/command_runner.h"
#include "platform/terminal/bios_keys.h"
#include "tests/support/silent_terminal.h"

namespace zk::bench {

class TimingTerminal final : public test::SilentTerminal {
 public:
  using Clock = std::chrono::steady_clock;

  // The keys to hand out; a screen counts only when it shows `awaited`
  // somewhere (any screen counts when it is empty).
  void script(std::vector<keys::Key> keys, std::string awaited = {}) {
    keys_ = std::move(keys);
    awaited_ = std::move(awaited);
    next_ = 0;
    handed_.clear();
    presented_.clear();
  }
  // Milliseconds from handing out key `index` of the script to the next
  // screen presented that counts.
  double ms_to_screen_after(std::size_t index) const {
    const auto shown = std::upper_bound(presented_.begin(), presented_.end(), handed_.at(index));
    if (shown == presented_.end()) throw std::runtime_error("no screen after the key");
    return std::chrono::duration<double, std::milli>(*shown - handed_.at(index)).count();
  }

  void present(const ScreenImage& screen, const CursorState&) override {
    const Clock::time_point now = Clock::now();
    if (awaited_.empty() || shows(screen, awaited_)) presented_.push_back(now);
  }
  std::optional<InputEvent> read_event(int timeout_ms) override {
    if (timeout_ms <= 0) return std::nullopt;
    if (next_ == keys_.size()) throw std::runtime_error("the program waited for more keys than scripted");
    InputEvent event;
    event.key = keys_[next_++];
    handed_.push_back(Clock::now());
    return event;
  }

 private:
  static bool shows(const ScreenImage& screen, std::string_view text) {
    for (int row = 0; row < kScreenRows; ++row) {
      std::string line;
      for (int col = 0; col < kScreenCols; ++col) line += static_cast<char>(screen.at(row, col).ch);
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<keys::Key> keys_;
  std::string awaited_;
  std::size_t next_ = 0;
  std::vector<Clock::time_point> handed_, presented_;
};

class NoCommands final : public CommandRunner {
 public:
  void run(const std::string&) override {}
};

}  // namespace zk::bench
