#pragma once
// A terminal that shows nothing and never delivers input, for the harnesses
// that run the kit or the program without a screen (benchmarks, fuzzing,
// the kill test). A harness overrides only what it watches.

#include <optional>
#include <string_view>

#include "platform/terminal/terminal.h"

namespace zk::test {

class SilentTerminal : public Terminal {
 public:
  void present(const ScreenImage&, const CursorState&) override {}
  void bell() override {}
  std::optional<InputEvent> read_event(int) override { return std::nullopt; }
  void enter_shell_mode(Attribute) override {}
  void leave_shell_mode() override {}
  void repaint_all() override {}
  void write_console(std::string_view) override {}
  void restore() override {}
};

}  // namespace zk::test
