#pragma once
// How long the program works on each input: the wall time from handing it
// out to the program's asking for the next. A wait over a second is a key
// ignored and is reported; a program that does not ask again within half a
// minute is stuck, and the watchdog ends the run with the last inputs.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zk::monkey {

// The last inputs handed out, numbered, for the report of a fault.
class InputLog {
 public:
  static constexpr std::size_t kKept = 60;

  // From number trace_from on (unless 0), every input is printed as well.
  explicit InputLog(std::uint64_t trace_from = 0) : trace_from_(trace_from) {}

  void add(std::string what);
  std::uint64_t count() const { return count_; }
  std::string last() const;
  void print(std::FILE* out) const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> kept_;
  std::uint64_t count_ = 0;
  std::uint64_t trace_from_;
};

class WaitWatch {
 public:
  static constexpr std::chrono::milliseconds kIgnoredAfter{1000};
  static constexpr std::chrono::seconds kStuckAfter{30};

  explicit WaitWatch(const InputLog& log);
  ~WaitWatch();
  WaitWatch(const WaitWatch&) = delete;
  WaitWatch& operator=(const WaitWatch&) = delete;

  // Input was handed out (or time passed): the program is at work.
  void handed_out();
  // The program waits for input again.
  void asked();

  double longest_ms() const { return longest_ms_; }
  const std::string& longest_after() const { return longest_after_; }
  // One line for each wait over kIgnoredAfter.
  const std::vector<std::string>& ignored() const { return ignored_; }

 private:
  using Clock = std::chrono::steady_clock;
  void watch();

  const InputLog& log_;
  std::atomic<std::int64_t> started_ns_{0};  // 0 while the program waits for input
  std::atomic<bool> stop_{false};
  double longest_ms_ = 0;
  std::string longest_after_;
  std::vector<std::string> ignored_;
  std::thread watchdog_;
};

}  // namespace zk::monkey
