/* The least a program can do to show one full 80x25 screen: build the whole
 * frame in memory and hand it to the terminal with a single write(). Its
 * start-up time is the floor the measured programs are compared against.
 *
 * If BENCH_STAMP names a file, the CLOCK_MONOTONIC time at which write()
 * returned is written there in nanoseconds, so the harness can report how
 * late it sees the last byte (its own reading overhead).
 *
 * With the argument --exit it ends at once, writing nothing: the least a
 * program start costs, which the run-and-return benchmark counts for the
 * interpreter's start in each round. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kRows = 25, kCols = 80 };

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--exit") == 0) return 0;
  /* Clear, then each row placed absolutely so no newline translation by the
   * pty can change the byte count the harness expects. */
  static char frame[kRows * (kCols + 32) + 64];
  size_t n = 0;
  n += (size_t)snprintf(frame + n, sizeof frame - n, "\033[0m\033[2J");
  for (int row = 1; row <= kRows; ++row) {
    n += (size_t)snprintf(frame + n, sizeof frame - n, "\033[%d;1H\033[%d;44m", row,
                          row == 1 || row == kRows ? 30 : 37);
    for (int col = 0; col < kCols; ++col) frame[n++] = (char)('A' + (row + col) % 26);
  }
  n += (size_t)snprintf(frame + n, sizeof frame - n, "\033[0m");

  size_t done = 0;
  while (done < n) {
    ssize_t w = write(STDOUT_FILENO, frame + done, n - done);
    if (w <= 0) return 1;
    done += (size_t)w;
  }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);

  const char* stamp = getenv("BENCH_STAMP");
  if (stamp != NULL) {
    FILE* f = fopen(stamp, "w");
    if (f != NULL) {
      fprintf(f, "%lld %zu\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, n);
      fclose(f);
    }
  }

  /* Stay on screen like an interactive program: wait for a key, or for the
   * harness's SIGTERM. */
  char key;
  if (read(STDIN_FILENO, &key, 1) < 0) sleep(60);
  return 0;
}
