#pragma once
// Loading a screen file: its rectangle of cells goes straight onto the
// screen at its own positions, whatever windows are open.

#include <string>

namespace zk {

struct Zeltik;

// What loading a screen file gives; the numbers are the program's.
enum ScreenFileLoad : int {
  kScreenFileLoaded = 0,
  // The file cannot be opened, or its rectangle reaches beyond the screen;
  // nothing is drawn.
  kScreenFileNotOpened = 1,
  // The file ends before its last cell: the cells before stay drawn, and
  // the one it ends in is drawn with 255 for each missing byte.
  kScreenFileShort = 4,
};

ScreenFileLoad load_screen_file(Zeltik& z, const std::string& name);

}  // namespace zk
