#include "run/blanker_tick.h"

#include "core/fatal_error.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/kit_dates.h"
#include "run/blanker_state.h"

namespace zk {
namespace {

// The message window's rows run from the first down in steps, wrapping
// past the last; its colours run from blue to light grey, all on black.
constexpr int kFirstRow = 1;
constexpr int kRowStep = 4;
constexpr int kLastRow = 19;
constexpr int kFirstCol = 1;
constexpr int kFirstColour = 1;
constexpr int kLastColour = 7;
// A mouse movement of more than this many cells on one reading wakes the
// screen.
constexpr int kWakingCells = 5;

void move_message(Zeltik& z) {
  if (!z.kit.move_window(z.blanker.message_row, z.blanker.message_col)) fatal_error(z, kFatalKitError);
}

void wander(Zeltik& z) {
  BlankerState& b = z.blanker;
  const DateTime now = z.platform.clock.now();
  const int second = now.second;
  const bool step_second = second == 0 || second == 30;
  if (!step_second) b.moved = false;
  if (second != b.last_second) {
    b.last_second = second;
    b.message_col = second < 30 ? second + 5 : 65 - second;
    move_message(z);
  }
  if (step_second && !b.moved) {
    b.message_row = b.message_row + kRowStep > kLastRow ? kFirstRow : b.message_row + kRowStep;
    b.colour = b.colour + 1 > kLastColour ? kFirstColour : b.colour + 1;
    move_message(z);
    // The repaint makes the colour the text attribute as well.
    if (!z.kit.repaint_window(static_cast<Attribute>(b.colour), static_cast<Attribute>(b.colour))) {
      fatal_error(z, kFatalKitError);
    }
    b.moved = true;
  }
  if (z.kit.active_window() == z.screen.reference_window) {
    const std::string line =
        format("%s                   %s", date_text(now, 1).c_str(), time_text(now, 1).c_str());
    z.kit.print_at(2, 2, z.kit.text_attr(), line);
  }
}

// The driver's counters are unsigned, so any movement left or up reads as
// a large one and wakes the screen at once.
void wake_on_mouse(Zeltik& z) {
  MouseDriver& mouse = z.platform.mouse;
  if (!mouse.present()) return;
  const auto [mickeys_x, mickeys_y] = mouse.read_motion();
  if (mickeys_x / MouseDriver::kMickeysPerCell > kWakingCells ||
      mickeys_y / MouseDriver::kMickeysPerCell > kWakingCells) {
    z.keyboard.push_key(keys::kEsc);
  }
}

}  // namespace

void blanker_tick(Zeltik& z) {
  BlankerState& b = z.blanker;
  if (z.screen.reference_window != b.seen_window) {
    // A new message window starts again from the top left, in blue.
    b.message_row = kFirstRow;
    b.message_col = kFirstCol;
    b.colour = kFirstColour;
    b.seen_window = z.screen.reference_window;
  }
  if (is_yes(z.config.display_screen_save_message)) wander(z);
  wake_on_mouse(z);
}

void install_blanker_tick(Zeltik& z) {
  z.keyboard.set_idle_hook([&z] { blanker_tick(z); });
}

}  // namespace zk
