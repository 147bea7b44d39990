#pragma once
// The directory keeper: remembers the current directory before commands
// run and changes back to it afterwards.

namespace zk {

struct Zeltik;

void remember_directory(Zeltik& z);
void restore_directory(Zeltik& z);

}  // namespace zk
