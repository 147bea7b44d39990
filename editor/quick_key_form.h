#pragma once
// The quick-key form of the settings: what F9 and F10 of the utilities
// panel carry out.

namespace zk {

struct Zeltik;

void edit_quick_keys(Zeltik& z);

}  // namespace zk
