#pragma once
// Ctrl-C caught for the life of the object, so that a long piece of work
// can stop where it stands and clean up after itself instead of dying with
// its work half done. The signal's earlier handling is back afterwards.

#include <signal.h>

namespace zk::batch {

// The exit status of a command that Ctrl-C ended, as shells report it.
constexpr int kInterruptedStatus = 128 + SIGINT;

class InterruptCatch {
 public:
  InterruptCatch();
  ~InterruptCatch();
  InterruptCatch(const InterruptCatch&) = delete;
  InterruptCatch& operator=(const InterruptCatch&) = delete;

  // True once Ctrl-C came while the object lived.
  bool caught() const;

 private:
  struct sigaction previous_ {};
};

}  // namespace zk::batch
