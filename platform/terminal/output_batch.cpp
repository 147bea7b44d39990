/*
 * Between begin and end, writes to the chosen descriptor are copied into a fixed buffer and
 * reported as complete, while writes to other descriptors go straight through. Held bytes leave in
 * order, when the next write would not fit or at end.
 */
#include "platform/terminal/output_batch.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern "C" ssize_t __real_write(int fd, const void* buffer, std::size_t count);

namespace zk::output_batch {
namespace {

// A full 80x25 frame with colours is under 8 KiB; more is sent as it comes.
char g_held[32768];
std::size_t g_length = 0;
volatile std::sig_atomic_t g_fd = -1;

// write may take only part of the data, so the loop resumes after the bytes sent.
void send_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t sent = __real_write(fd, data, length);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
}

}  // namespace

void begin(int fd) {
  g_length = 0;
  g_fd = fd;
}

void end() {
  const int fd = g_fd;
  g_fd = -1;
  if (fd >= 0) send_all(fd, g_held, g_length);
  g_length = 0;
}

void abandon() { g_fd = -1; }

}  // namespace zk::output_batch

extern "C" ssize_t __wrap_write(int fd, const void* buffer, std::size_t count) {
  using namespace zk::output_batch;
  if (fd != g_fd) return __real_write(fd, buffer, count);
  // With 32000 bytes held, 1000 more would pass 32768, so the 32000 go out first and the 1000
  // start the buffer afresh.
  if (g_length + count > sizeof g_held) {
    send_all(fd, g_held, g_length);
    g_length = 0;
    if (count > sizeof g_held) return __real_write(fd, buffer, count);
  }
  std::memcpy(g_held + g_length, buffer, count);
  g_length += count;
  return static_cast<ssize_t>(count);
}
