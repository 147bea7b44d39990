#include "interpreter/interrupt_catch.h"

#include <csignal>

namespace zk::batch {
namespace {

volatile std::sig_atomic_t g_caught = 0;

void on_interrupt(int) { g_caught = 1; }

}  // namespace

InterruptCatch::InterruptCatch() {
  g_caught = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a system call that waits is cut short, so the work sees
  // the interrupt at once.
  action.sa_handler = on_interrupt;
  ::sigaction(SIGINT, &action, &previous_);
}

InterruptCatch::~InterruptCatch() { ::sigaction(SIGINT, &previous_, nullptr); }

bool InterruptCatch::caught() const { return g_caught != 0; }

}  // namespace zk::batch
