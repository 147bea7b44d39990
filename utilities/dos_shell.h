#pragma once
// The DOS shell of the utilities panel: a second, interactive command
// interpreter on the cleared screen, left by typing EXIT.

namespace zk {

struct Zeltik;

void dos_shell(Zeltik& z);

}  // namespace zk
