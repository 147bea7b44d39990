#pragma once
// The help facility while the colour editor runs: defined as usual, but
// with an open action of the editor's own, which hides the editor's mouse
// pointer under the help window and gives it back when help closes.

#include "core/hooks.h"
#include "platform/kit/window_kit.h"

namespace zk {

struct Zeltik;

// The screen state the editor's pointer comes back with after help (the
// value the hooks know as the blanker's): the editor then ignores the next
// key it reads.
constexpr int kHelpClosedOverColourEditor = kBlankerScreen;

void define_colour_editor_help(Zeltik& z, WindowHandle editor_window);

}  // namespace zk
