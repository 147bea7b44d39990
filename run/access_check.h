#pragma once
// The access check: whether a guarded action may go ahead, asking the
// password of its kind when the settings say so.

namespace zk {

struct Zeltik;

enum class AccessKind { Run = 1, Edit = 2, Quit = 3, UtilitiesPanel = 4 };

// The numbers are those the callers have always tested: 0 lets the action
// go ahead.
enum AccessResult : int { kAccessAllowed = 0, kAccessRefused = 1 };

AccessResult access_check(Zeltik& z, AccessKind kind);

// Whether the access check of the kind asks for a password now.
bool access_asks(const Zeltik& z, AccessKind kind);

// Asks for the password of the kind: allowed when the typed one equals it.
AccessResult password_prompt(Zeltik& z, AccessKind kind);

}  // namespace zk
