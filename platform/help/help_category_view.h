#pragma once
// A help category in the viewer window, page by page: the page indicator on
// the bottom border, PgDn and PgUp between pages, the page's
// cross-references as a menu that leads to other categories, and Backspace
// (or Alt+Left) back to the category and page a cross-reference was
// followed from, as many steps as were taken. Ends on Esc.

#include "platform/help/format/help_file.h"
#include "platform/help/help_facility.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/window_kit.h"

namespace zk {

// The file stands at the category's first line.
void show_help_category(WindowKit& kit, Keyboard& keyboard, const HelpColours& colours, HelpFile& file);

}  // namespace zk
