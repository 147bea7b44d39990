#pragma once
// How far a long copy has come, on the command screen: a line shown once
// a copy has taken more than a second, rewritten in place a few times a
// second, and wiped when the copy ends, so the messages after it read as
// they would without it.

#include <cstdint>
#include <functional>

#include "interpreter/console.h"
#include "platform/os/steady_clock.h"

namespace zk::batch {

// A steady clock in milliseconds (os::steady_milliseconds, or a test's).
using Milliseconds = std::function<long long()>;

class CopyProgress {
 public:
  CopyProgress(const Console& console, const Milliseconds& clock);
  ~CopyProgress();
  CopyProgress(const CopyProgress&) = delete;
  CopyProgress& operator=(const CopyProgress&) = delete;

  void update(std::uint64_t done, std::uint64_t total);

 private:
  const Console& console_;
  const Milliseconds& clock_;
  long long started_;
  long long shown_at_ = -1;
  std::size_t width_ = 0;  // of the line shown, for wiping it
};

}  // namespace zk::batch
