#pragma once
// The colours of test_config: table entry e is 0x10 + e, so every element
// of a screen shows in a colour of its own. The names below are the
// elements' as the tests check them.

#include "model/run_config.h"
#include "platform/base/attribute.h"

namespace zk::test {

constexpr Attribute test_colour(int entry) { return static_cast<Attribute>(0x10 + entry); }
constexpr Attribute test_colour(Colour entry) { return test_colour(static_cast<int>(entry)); }

namespace colours {

// The menu screen.
constexpr Attribute kMenuBorder = test_colour(Colour::MenuBorder);
constexpr Attribute kMainName = test_colour(Colour::MenuMainName);
constexpr Attribute kPageName = test_colour(Colour::MenuPageName);
constexpr Attribute kChoiceText = test_colour(Colour::UnselectedChoiceText);
constexpr Attribute kSelectedChoice = test_colour(Colour::SelectedChoiceText);
constexpr Attribute kDescription = test_colour(Colour::SelectedChoiceDescription);
constexpr Attribute kPointer = test_colour(Colour::Pointer);
constexpr Attribute kPageSelection = test_colour(Colour::PageSelection);
constexpr Attribute kPrompt = test_colour(Colour::ChoicePrompt);

// The help window.
constexpr Attribute kHelpBorder = test_colour(Colour::HelpWindowBorder);
constexpr Attribute kHelpText = test_colour(Colour::HelpWindowNormalText);

// The input window, which the dialogs open.
constexpr Attribute kBorder = test_colour(Colour::InputWindowBorder);
constexpr Attribute kNormal = test_colour(Colour::InputWindowNormalText);
constexpr Attribute kEnhanced = test_colour(Colour::InputWindowEnhancedText);

// The shadow beside a window: fixed, not from the table.
constexpr Attribute kShadow = kLightGrey;

}  // namespace colours
}  // namespace zk::test
