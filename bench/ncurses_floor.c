/* The floor's own frame (floor.c: 25 rows of 80 letters, black on blue for
 * the first and last, white on blue between) put on the screen through
 * ncursesw, set up as ZELTIK sets it up: the locale, newterm, raw keys,
 * the terminal's own colours, whole rows of wide cells, one refresh. Its
 * start-up time is the least any program pays that draws through ncursesw,
 * as ZELTIK does; it waits for a key, or for the harness's SIGTERM. */
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <unistd.h>
#include <wchar.h>

enum { kRows = 25, kCols = 80 };

int main(void) {
  setlocale(LC_ALL, "");
  SCREEN* screen = newterm(NULL, stdout, stdin);
  if (screen == NULL) return 1;
  raw();
  noecho();
  nonl();
  if (has_colors()) {
    start_color();
    use_default_colors();
    init_pair(1, COLOR_BLACK, COLOR_BLUE);
    init_pair(2, COLOR_WHITE, COLOR_BLUE);
  }
  for (int row = 0; row < kRows; ++row) {
    cchar_t cells[kCols];
    const short pair = row == 0 || row == kRows - 1 ? 1 : 2;
    for (int col = 0; col < kCols; ++col) {
      const wchar_t text[2] = {(wchar_t)(L'A' + (row + 1 + col) % 26), L'\0'};
      setcchar(&cells[col], text, A_NORMAL, pair, NULL);
    }
    mvadd_wchnstr(row, 0, cells, kCols);
  }
  refresh();
  char key;
  if (read(STDIN_FILENO, &key, 1) < 0) sleep(60);
  endwin();
  delscreen(screen);
  return 0;
}
