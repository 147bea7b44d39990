#include "editor/colour_editor.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "core/dialog_scope.h"
#include "core/fatal_error.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/help_setup.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "editor/colour_editor_help.h"
#include "editor/colour_entry.h"
#include "editor/colour_test_menu.h"
#include "editor/driver_pointer.h"
#include "editor/screen_file_loader.h"
#include "editor/settings_form.h"
#include "model/screen_file.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"

namespace zk {
namespace {

constexpr Attribute kMarkerAttr = kBlinkingBlackOnWhite;

// Without its colour chart the editor ends the program: the message goes
// onto its screen at the cursor and stays on the terminal.
constexpr int kNoScreenFileExit = 2;
constexpr const char* kNoScreenFileMessage = "\nError,  File SCRN1.OVL is missing!!  Program Aborted";

// Entry k stands on row k + 2: its label, its working attribute, the
// marker when it is current, and its blink flag.
constexpr int kRowOffset = 2;
constexpr int kLabelCol = 2, kNumberCol = 33, kMarkerCol = 36, kBlinkCol = 40;
// A click left of this column on an entry's row makes the entry current.
constexpr int kEntryClickLimit = 41;
constexpr const char* kMarker = "<==>";
constexpr const char* kNoMarker = "    ";

constexpr const char* kLabels[kColourCount + 1] = {
    nullptr,
    " MENU BORDER                 ",
    " MENU MAIN NAME              ",
    " MENU PAGE NAME              ",
    " UNSELECTED MENU CHOICE TEXT ",
    " SELECTED MENU CHOICE TEXT   ",
    " SELECTED CHOICE DESCRIPTION ",
    " DATE AND TIME               ",
    " POINTER  -\x10"
    "                 ",
    " PAGE SELECTION              ",
    " CHOICE PROMPT               ",
    " HELP WINDOW BORDER          ",
    " HELP WINDOW NORMAL TEXT     ",
    " INPUT WINDOW BORDER         ",
    " INPUT WINDOW NORMAL TEXT    ",
    " INPUT WINDOW ENHANCED TEXT  ",
};

// The colour chart of SCRN1.OVL: from column 47, a block of three columns
// for each background colour with one column between the blocks; from row
// 3, a row for each foreground colour.
constexpr int kChartTop = 3, kChartBottom = 18, kChartLeft = 47, kChartRight = 77;
constexpr int kBlockColumns = 3, kBlockPitch = kBlockColumns + 1;

// The two mouse buttons on row 20, each framed above, below and at its
// sides, one side reaching up to the chart's frame on row 18.
constexpr int kButtonRow = 20;
struct MouseButton {
  int text_col;
  const char* text;
  int frame_col, frame_width;  // the lines above and below
  int side_col, long_side_col;
  int first_click_col, last_click_col;
};
constexpr MouseButton kBlinkButton{46, "Blink On/Off", 45, 14, 58, 45, 47, 58};
constexpr MouseButton kTestButton{70, "Test Menu", 69, 10, 69, 79, 70, 78};

constexpr std::uint8_t kLeftAlone = 1 << MouseDriver::kLeft, kRightAlone = 1 << MouseDriver::kRight;

struct Editor {
  Zeltik& z;
  WorkingColours colours;
  int current = 1;

  WorkingColour& entry(int k) { return colours[static_cast<std::size_t>(k)]; }
};

int row_of(int entry) { return entry + kRowOffset; }

void draw_label(Editor& e, int k) {
  e.z.kit.print_at(row_of(k), kLabelCol, label_attribute(e.entry(k)), kLabels[k]);
}

void draw_values(Editor& e, int k) {
  const WorkingColour& colour = e.entry(k);
  e.z.kit.print_at(row_of(k), kNumberCol, kLightGrey, format("%3d", colour.attribute));
  e.z.kit.print_at(row_of(k), kBlinkCol, kLightGrey, switch_text(colour.blink));
}

void redraw_entry(Editor& e, int k) {
  draw_label(e, k);
  draw_values(e, k);
}

// The marker, or a part of it while a field of the row is edited.
void draw_marker(Zeltik& z, int row, int col, const char* marker) {
  z.kit.print_at(row, kMarkerCol, kLightGrey, kNoMarker);
  z.kit.print_at(row, col, kMarkerAttr, marker);
}

void make_current(Editor& e, int k) {
  e.z.kit.print_at(row_of(e.current), kMarkerCol, kLightGrey, kNoMarker);
  e.current = k;
  draw_marker(e.z, row_of(k), kMarkerCol, kMarker);
}

void draw_button(WindowKit& kit, const MouseButton& button) {
  constexpr BorderStyle kStyle = BorderStyle::DoubleVertical;
  kit.horizontal_line(kButtonRow - 1, button.frame_col, button.frame_width, kStyle, kBrightWhite);
  kit.horizontal_line(kButtonRow + 1, button.frame_col, button.frame_width, kStyle, kBrightWhite);
  kit.vertical_line(kButtonRow - 1, button.side_col, 3, kStyle, kBrightWhite);
  kit.vertical_line(kButtonRow - 2, button.long_side_col, 4, kStyle, kBrightWhite);
  kit.print_at(kButtonRow, button.text_col, kBrightWhite, button.text);
}

bool on_button(const MouseButton& button, int row, int col) {
  return row == kButtonRow && col >= button.first_click_col && col <= button.last_click_col;
}

// The attribute the chart shows at a cell; nothing beside the chart and
// between its blocks.
std::optional<int> chart_attribute(int row, int col) {
  if (row < kChartTop || row > kChartBottom || col < kChartLeft || col > kChartRight) return std::nullopt;
  const int background = (col - kChartLeft) / kBlockPitch;
  if ((col - kChartLeft) % kBlockPitch == kBlockColumns) return std::nullopt;
  return background * 16 + (row - kChartTop);
}

// The field action that draws the marker, or the part of it that points
// at the field being edited.
std::function<void()> marker_action(Zeltik& z, int row, int col, const char* marker) {
  return [&z, row, col, marker] { draw_marker(z, row, col, marker); };
}

// The number typed and the flag, edited in place on the current row.
void edit_current_entry(Editor& e) {
  Zeltik& z = e.z;
  MouseDriver& mouse = z.platform.mouse;
  PointerCell pointer;
  if (mouse.present()) {
    pointer = hide_driver_pointer(mouse);
    z.keyboard.set_mouse_mode(kMouseStandsInForKeys);
  }
  z.kit.show_text_cursor();

  WorkingColour& colour = e.entry(e.current);
  std::string number = std::to_string(colour.attribute), blink = switch_text(colour.blink);
  const int row = row_of(e.current);
  EntryForm form(z.platform, kLightGrey, kBlackOnLightGrey);
  add_field_or_die(z, form,
                   {.row = row,
                    .col = kNumberCol,
                    .buffer = &number,
                    .mask = "###",
                    .conversion = Conversion::Numeric,
                    .start_mode = StartMode::Text,
                    .on_entry = marker_action(z, row, kMarkerCol + 1, "<=="),
                    .on_exit = marker_action(z, row, kMarkerCol, kMarker),
                    .help_category = help::kColourEditor});
  add_field_or_die(z, form,
                   {.row = row,
                    .col = kBlinkCol,
                    .buffer = &blink,
                    .mask = "Y",
                    .conversion = Conversion::Upper,
                    .start_mode = StartMode::Text,
                    .on_entry = marker_action(z, row, kMarkerCol, "==>"),
                    .on_exit = marker_action(z, row, kMarkerCol, kMarker),
                    .help_category = help::kColourEditor});
  // The settings have switched Esc off: only Enter on the flag or
  // Ctrl+Enter end the form, and what it holds is taken either way.
  static_cast<void>(run_form_or_die(z, form));

  z.kit.hide_text_cursor();
  colour.attribute = static_cast<int>(std::strtol(number.c_str(), nullptr, 10));
  colour.blink = switch_value(blink);
  redraw_entry(e, e.current);
  if (mouse.present()) {
    show_driver_pointer(mouse, pointer);
    z.keyboard.set_mouse_mode(kPointerHiddenMode);
  }
}

// False when the key leaves the editor.
bool handle_key(Editor& e, keys::Key key) {
  HookState& hooks = e.z.hooks;
  // The first key after help closed only brings the editor back.
  if (hooks.screen_state == kHelpClosedOverColourEditor) {
    hooks.screen_state = kSettingsScreen;
    return true;
  }
  switch (key) {
    case keys::kEsc:
      return false;
    case keys::kUp:
    case keys::kLeft:
      make_current(e, e.current == 1 ? kColourCount : e.current - 1);
      break;
    case keys::kDown:
    case keys::kRight:
      make_current(e, e.current == kColourCount ? 1 : e.current + 1);
      break;
    case keys::kEnter:
      edit_current_entry(e);
      break;
    case keys::kF10:
      show_colour_test_menu(e.z, e.colours);
      e.z.kit.hide_text_cursor();
      break;
    default:
      break;
  }
  return true;
}

void handle_left_press(Editor& e, int row, int col) {
  Zeltik& z = e.z;
  if (col < kEntryClickLimit && row >= row_of(1) && row <= row_of(kColourCount)) {
    make_current(e, row - kRowOffset);
  } else if (on_button(kBlinkButton, row, col)) {
    WorkingColour& colour = e.entry(e.current);
    colour.blink = colour.blink == 'N' ? 'Y' : 'N';
    redraw_entry(e, e.current);
  } else if (on_button(kTestButton, row, col)) {
    wait_for_mouse_buttons_released(z);
    show_colour_test_menu(z, e.colours);
    z.kit.hide_text_cursor();
    z.platform.mouse.set_position(row, col);
  } else if (const auto attribute = chart_attribute(row, col)) {
    e.entry(e.current).attribute = *attribute;
    redraw_entry(e, e.current);
  }
  wait_for_mouse_buttons_released(z);
}

void run_editor_loop(Editor& e) {
  WindowKit& kit = e.z.kit;
  MouseDriver& mouse = e.z.platform.mouse;
  kit.hide_text_cursor();
  kit.print_centred(22, kLightGrey, "Select item to change with cursor keys, Press <Enter> to edit item");
  kit.print_centred(23, kLightGrey, "Press <ESC> when done editing, F10 for Test Menu, F1 for more help");
  if (mouse.present()) {
    kit.print_centred(24, kLightGrey,
                      "or, press <L-Button> to select item and colors and <R-Button> to end Editing");
    draw_button(kit, kBlinkButton);
    draw_button(kit, kTestButton);
  }
  for (int k = 1; k <= kColourCount; ++k) draw_values(e, k);
  if (mouse.reset()) {
    mouse.set_position(kChartTop, kChartLeft);
    mouse.show_pointer();
    e.z.keyboard.set_mouse_mode(kPointerHiddenMode);
  }
  make_current(e, 1);

  // Keys come as keys, mouse presses as they are, and a movement of the
  // mouse as the cursor key it stands for.
  for (;;) {
    const UserInput input = e.z.keyboard.read_input();
    if (input.kind == UserInput::Kind::Key || input.kind == UserInput::Kind::Motion) {
      if (!handle_key(e, input.key)) break;
    } else if (input.kind == UserInput::Kind::Press) {
      // Both buttons together do nothing.
      const std::uint8_t buttons = mouse.buttons();
      if (buttons == kRightAlone) break;
      if (buttons == kLeftAlone) handle_left_press(e, input.row, input.col);
    }
  }
  kit.show_text_cursor();
}

}  // namespace

void run_colour_editor(Zeltik& z) {
  DialogScope window(z, {.top = 0,
                         .left = 0,
                         .bottom = 24,
                         .right = 79,
                         .border = BorderStyle::None,
                         .fixed_border_attr = 0,
                         .fixed_inside_attr = kLightGrey,
                         .hide_pointer = true});
  Editor e{z, split_colour_table(z.config)};
  for (int k = 1; k <= kColourCount; ++k) draw_label(e, k);

  z.kit.print_centred(0, kLightGrey, " Modify Screen Colors ");
  z.kit.print_at(2, 32, kLightGrey, "COLOR BLINK");
  z.kit.set_cursor(kChartTop, 0);
  if (load_screen_file(z, kScreenFileName) != kScreenFileLoaded) {
    z.kit.print(kNoScreenFileMessage);
    end_program(z, kNoScreenFileExit, std::string(kNoScreenFileMessage) + "\n");
  }

  z.platform.help.set_category(help::kColourEditor);
  define_colour_editor_help(z, window.window());
  run_editor_loop(e);
  define_help(z);
  MouseDriver& mouse = z.platform.mouse;
  if (mouse.present()) {
    mouse.hide_pointer();
    z.keyboard.set_mouse_mode(kPointerHiddenMode);
    wait_for_mouse_buttons_released(z);
  }

  join_colour_table(e.colours, z.config);
  window.close();
  z.kit.hide_text_cursor();
  show_mouse_pointer(z);
}

}  // namespace zk
