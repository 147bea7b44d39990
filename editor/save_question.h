#pragma once
// The save question: "Save this data? (Y/N) [ ]" in a small shadowed window,
// asked by the choice editor and the page-name dialog before they write the
// menu file.

namespace zk {

struct Zeltik;

// Opens the question window, asks, closes it again: 'Y' or 'N' (Enter is
// Y), or 0 after Esc.
char ask_save_question(Zeltik& z);

}  // namespace zk
