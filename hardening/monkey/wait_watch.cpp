/*
 * Times the program between handed_out() and asked(), while a thread of its own checks that the
 * second call comes. started_ns_ links the two threads: a start time while the program works, 0
 * while it waits. An input must be in the log before asked() runs, since the reports name the last
 * one logged.
 */
#include "hardening/monkey/wait_watch.h"

#include <cstdlib>

namespace zk::monkey {

void InputLog::add(std::string what) {
  const std::lock_guard lock(mutex_);
  kept_.push_back("#" + std::to_string(++count_) + " " + what);
  if (trace_from_ != 0 && count_ >= trace_from_) std::fprintf(stderr, "%s\n", kept_.back().c_str());
  if (kept_.size() > kKept) kept_.pop_front();
}

std::string InputLog::last() const {
  const std::lock_guard lock(mutex_);
  return kept_.empty() ? std::string() : kept_.back();
}

void InputLog::print(std::FILE* out) const {
  const std::lock_guard lock(mutex_);
  std::fprintf(out, "the last %zu inputs:\n", kept_.size());
  for (const std::string& line : kept_) std::fprintf(out, "  %s\n", line.c_str());
}

WaitWatch::WaitWatch(const InputLog& log) : log_(log), watchdog_([this] { watch(); }) {}

WaitWatch::~WaitWatch() {
  // The thread must be joined before its member is destroyed, or std::terminate is called; the
  // loop sees the flag after a sleep of about 200 ms at most.
  stop_ = true;
  watchdog_.join();
}

void WaitWatch::handed_out() { started_ns_ = Clock::now().time_since_epoch().count(); }

void WaitWatch::asked() {
  // Taking the time and clearing it in one step disarms the watchdog; a second call with no input
  // between finds 0 and records nothing.
  const std::int64_t started = started_ns_.exchange(0);
  if (started == 0) return;
  const double ms = static_cast<double>(Clock::now().time_since_epoch().count() - started) / 1e6;
  if (ms > longest_ms_) {
    longest_ms_ = ms;
    longest_after_ = log_.last();
  }
  if (ms > static_cast<double>(kIgnoredAfter.count())) {
    ignored_.push_back(std::to_string(static_cast<long long>(ms)) + " ms after " + log_.last());
  }
}

void WaitWatch::watch() {
  const auto stuck_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(kStuckAfter).count();
  while (!stop_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::int64_t started = started_ns_;
    if (started != 0 && Clock::now().time_since_epoch().count() - started > stuck_ns) {
      std::fprintf(stderr, "monkey: HANG: no wait for input for %lld s\n",
                   static_cast<long long>(kStuckAfter.count()));
      log_.print(stderr);
      std::abort();
    }
  }
}

}  // namespace zk::monkey
