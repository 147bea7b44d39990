/*
 * Turns random actions into the input events the program reads. read_event empties the queue
 * first, then uses up the pause the last action left, and only then draws a new action. carry_out
 * spreads that action over the queue, the clock, the pause and the two flags, with typed bytes
 * going through feed and the decoder into the same queue.
 */
#include "hardening/monkey/monkey_terminal.h"

#include <algorithm>

namespace zk::monkey {
namespace {

// The console text kept for the report of an unexpected end.
constexpr std::size_t kConsoleKept = 2000;

}  // namespace

void MonkeyTerminal::present(const ScreenImage& screen, const CursorState&) {
  screen_ = screen;
  ++presents_;
  if (on_screen) on_screen();
}

void MonkeyTerminal::write_console(std::string_view text) {
  console_ += text;
  if (console_.size() > kConsoleKept) console_.erase(0, console_.size() - kConsoleKept);
}

// Reading clears the flag, so one interrupt is reported once.
bool MonkeyTerminal::take_interrupt() {
  const bool was = interrupted_;
  interrupted_ = false;
  return was;
}

std::optional<std::uint8_t> MonkeyTerminal::shift_flags() {
  if (!kind_.kitty) return std::nullopt;
  return shift_flags_;
}

std::optional<InputEvent> MonkeyTerminal::read_event(int timeout_ms) {
  if (timeout_ms > 0) {
    watch_.asked();
    if (on_screen) on_screen();
  }
  // Tested before the queue: once the end is requested, events still queued stay there.
  if (end_requested_) return std::nullopt;
  // What one action typed is there at once, as typed-ahead input is.
  if (auto event = take_ready()) {
    if (timeout_ms > 0) watch_.handed_out();
    return event;
  }
  // A poll without a wait neither draws an action nor moves the clock.
  if (timeout_ms <= 0) return std::nullopt;
  if (pause_left_ms_ > 0) {
    // With 250 ms left and a timeout of 100, three calls pass 100, 100 and 50 ms and return
    // nothing; the fourth draws an action.
    const std::int64_t passed = std::min<std::int64_t>(timeout_ms, pause_left_ms_);
    clock_.advance_ms(passed);
    pause_left_ms_ -= passed;
    watch_.handed_out();
    return std::nullopt;
  }
  if (budget_.actions_left == 0) throw ActionsUsedUp{};
  --budget_.actions_left;
  carry_out(input_.next(kind_.kitty, shift_flags_ != 0));
  watch_.handed_out();
  return take_ready();
}

void MonkeyTerminal::carry_out(Action action) {
  log_.add(std::move(action.what));
  clock_.advance_ms(kActionMs);
  ready_.insert(ready_.end(), action.events.begin(), action.events.end());
  for (std::size_t i = 0; i < action.feeds.size(); ++i) {
    // The gap passes in decoder time alone, not on the virtual clock.
    if (i > 0) decoder_ms_ += action.feed_gap_ms;
    feed(action.feeds[i]);
  }
  if (!action.feeds.empty()) {
    // Nothing more arrives: what waits is resolved once the delay is over.
    decoder_ms_ += InputDecoder::kEscapeDelayMs;
    while (auto event = decoder_.next(decoder_ms_)) ready_.push_back(*event);
    decoder_ms_ += kActionMs;
  }
  pause_left_ms_ = action.pause_ms;
  if (action.interrupt) interrupted_ = true;
  if (action.end_request) end_requested_ = true;
}

void MonkeyTerminal::feed(const std::string& bytes) {
  decoder_.feed(bytes, decoder_ms_);
  budget_.bytes_fed += bytes.size();
  while (auto event = decoder_.next(decoder_ms_)) ready_.push_back(*event);
}

std::optional<InputEvent> MonkeyTerminal::take_ready() {
  if (ready_.empty()) return std::nullopt;
  const InputEvent event = ready_.front();
  ready_.pop_front();
  // Set as the event leaves the queue, so shift_flags() never runs ahead of what the program has
  // read.
  if (event.kind == InputEvent::Kind::ShiftState) shift_flags_ = event.shift_flags;
  ++budget_.events;
  return event;
}

}  // namespace zk::monkey
