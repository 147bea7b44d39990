#pragma once
// The help viewer's messages: written at the viewer's cursor in its text
// colour, each waiting for a key.

#include <string>
#include <string_view>

#include "platform/kit/keyboard.h"
#include "platform/kit/window_kit.h"

namespace zk {

constexpr std::string_view kNoHelpCategory = "No help category defined.\nPress a key to continue.";

std::string help_file_not_found(std::string_view file_name);
// The category by its number in decimal, or a cross-reference's text.
std::string help_category_not_found(std::string_view category);

// Writes the message and waits for a key.
void tell_and_wait(WindowKit& kit, Keyboard& keyboard, Attribute attr, std::string_view message);

}  // namespace zk
