#pragma once
// The operations on whole pages and on the choice clipboard. Each writes the
// menu file and redraws the menu screen.

namespace zk {

struct Zeltik;

// An empty page after the last (nothing with ten pages).
void add_page(Zeltik& z);
// An empty page at the current position; the pages from it move up one.
void insert_page(Zeltik& z);
// The current page, after the question on row 19 (not the last page).
void delete_page(Zeltik& z);
// Picks the current choice up (clearing its slot) or puts the held one down.
void transfer_choice(Zeltik& z);
// Picks a copy of the current choice up or puts the held one down.
void copy_choice(Zeltik& z);

}  // namespace zk
