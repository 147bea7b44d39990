#pragma once
// The access check: whether a guarded action may go ahead, asking the
// password of its kind when the settings say so.

namespace zk {

struct Zeltik;

enum class AccessKind { Run = 1, Edit = 2, Quit = 3, UtilitiesPanel = 4 };

// 0 when the action may go ahead, non-zero when it is refused.
int access_check(Zeltik& z, AccessKind kind);

// Asks for the password of the kind: 0 when the typed one equals it.
int password_prompt(Zeltik& z, AccessKind kind);

}  // namespace zk
