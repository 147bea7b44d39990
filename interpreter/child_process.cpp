/*
 * Blocks in waitpid until the child ends; a signal that interrupts the wait restarts it, other
 * errors give 1.
 */
#include "interpreter/child_process.h"

#include <sys/wait.h>

#include <cerrno>

namespace zk::batch {

int wait_for_child(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace zk::batch
