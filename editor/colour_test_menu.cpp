#include "editor/colour_test_menu.h"

#include "core/dialog_scope.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "editor/driver_pointer.h"

namespace zk {
namespace {

constexpr Attribute kBlinkingLightGrey = 0x87;
constexpr int kKeyHintCol = 9;

struct SampleBox {
  int top, left, bottom, right;
  Colour entry;
};

// The frame of the sample screen, its help window and its input window.
constexpr SampleBox kBoxes[] = {
    {0, 0, 17, 32, Colour::MenuBorder},
    {4, 1, 6, 17, Colour::HelpWindowBorder},
    {11, 6, 13, 24, Colour::InputWindowBorder},
};

// The rules across the frame, under its title and above its bottom line.
// Each runs between the frame's sides and joins them; drawn over the sides,
// it would join the window's border beside them as well.
constexpr int kRuleRows[] = {2, 15};
constexpr int kRuleCol = 1, kRuleLength = 31;

struct SampleText {
  int row, col;
  const char* text;
  Colour entry;
};

// Written in this order: the help text and the input highlight stand on
// texts written before them.
constexpr SampleText kTexts[] = {
    {1, 1, "        MENU MAIN NAME        ", Colour::MenuMainName},
    {3, 11, " PAGE NAME ", Colour::MenuPageName},
    {3, 23, " PAGE # ", Colour::PageSelection},
    {5, 2, "               ", Colour::HelpWindowBorder},
    {5, 4, " HELP TEXT ", Colour::HelpWindowNormalText},
    {7, 1, "-\x10", Colour::Pointer},
    {7, 3, " 2 SELECTION ", Colour::SelectedChoiceText},
    {8, 3, " 3 SELECTION ", Colour::UnselectedChoiceText},
    {9, 3, " 4 SELECTION ", Colour::UnselectedChoiceText},
    {10, 3, " 5 SELECTION ", Colour::UnselectedChoiceText},
    {6, 18, " 6 SELECTION ", Colour::UnselectedChoiceText},
    {7, 18, " 7 SELECTION ", Colour::UnselectedChoiceText},
    {8, 18, " 8 SELECTION ", Colour::UnselectedChoiceText},
    {9, 18, " 9 SELECTION ", Colour::UnselectedChoiceText},
    {10, 18, " 0 SELECTION ", Colour::UnselectedChoiceText},
    {11, 12, " INPUT ", Colour::InputWindowBorder},
    {12, 7, "  TEXT           ", Colour::InputWindowNormalText},
    {12, 16, " HIGH ", Colour::InputWindowEnhancedText},
    {14, 1, "      CHOICE DESCRIPTION      ", Colour::SelectedChoiceDescription},
    {16, 1, " DATE ", Colour::DateAndTime},
    {16, 11, " PROMPT ", Colour::ChoicePrompt},
    {16, 22, " F1=HELP ", Colour::HelpWindowNormalText},
};

}  // namespace

void show_colour_test_menu(Zeltik& z, const WorkingColours& colours) {
  const auto sample = [&colours](Colour entry) {
    return sample_attribute(colours[static_cast<std::size_t>(entry)]);
  };
  MouseDriver& mouse = z.platform.mouse;
  z.kit.hide_text_cursor();
  PointerCell pointer;
  if (mouse.present()) pointer = hide_driver_pointer(mouse);

  DialogScope window(z, {.top = 1,
                         .left = 45,
                         .bottom = 21,
                         .right = 79,
                         .border = BorderStyle::DoubleHorizontal,
                         .fixed_border_attr = kLightGrey,
                         .fixed_inside_attr = sample(Colour::UnselectedChoiceText),
                         .title = " TEST MENU "});
  z.kit.border_text(BorderEdge::Bottom, kKeyHintCol, " Press Any Key!! ", kBlinkingLightGrey);
  for (const SampleBox& box : kBoxes) {
    z.kit.box(box.top, box.left, box.bottom, box.right, BorderStyle::Double, sample(box.entry));
  }
  for (int row : kRuleRows) {
    z.kit.horizontal_line(row, kRuleCol, kRuleLength, BorderStyle::Double, sample(Colour::MenuBorder));
  }
  for (const SampleText& text : kTexts) z.kit.print_at(text.row, text.col, sample(text.entry), text.text);

  // With the mouse standing in for keys, a button ends the wait as a key.
  z.keyboard.discard_typeahead();
  static_cast<void>(z.keyboard.read_key_or_click());

  window.close();
  z.kit.show_text_cursor();
  if (mouse.present()) {
    show_driver_pointer(mouse, pointer);
    z.keyboard.set_mouse_mode(kPointerHiddenMode);
  }
}

}  // namespace zk
