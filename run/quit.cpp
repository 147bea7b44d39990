/*
 * Asks whether to quit and, on a Y, ends the program through a batch that shows a banner and then
 * holds the expanded exit path. The question hands over to the batch writer, which does not
 * return, so what follows that call serves the other answer. A flag in z.run keeps a second
 * question from opening over the first.
 */
#include "run/quit.h"

#include "core/dialog_scope.h"
#include "core/fatal_error.h"
#include "core/hooks.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/echo_input.h"
#include "platform/kit/kit_dates.h"
#include "run/batch_file.h"
#include "run/command_expansion.h"
#include "run/run_state.h"

namespace zk {
namespace {

// n must not be negative, as the cast would make a huge length of it; exit_banner therefore needs
// a name of at most 8 characters.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

}  // namespace

std::string exit_banner(const std::string& name, const std::string& time_of_day) {
  const int n = static_cast<int>(name.size());
  // Fills and name together take 8 cells: a name of 5 gets 4 - 2 = 2 blanks on the left and 4 - 3
  // = 1 on the right. That keeps the right border in line.
  const std::string left_fill = repeat(' ', 4 - n / 2);
  const std::string right_fill = repeat(' ', 4 - (n + 1) / 2);
  const std::string lead = "Echo" + repeat(' ', 13);
  std::string banner;
  banner += lead + "\xDA" + repeat('\xC4', 43) + "\xBF\n";
  banner += lead + "\xB3\xB2\xB1" + repeat('\xB0', 4) + "  E X I T I N G   T O   D O S  " +
            repeat('\xB0', 4) + "\xB1\xB2\xB3\n";
  // The double strokes of 13, 3 and 5 cells lie under the three words above; with the single ones
  // they add up to the 43 of the top border.
  banner += lead + "\xC3" + repeat('\xC4', 8) + repeat('\xCD', 13) + repeat('\xC4', 3) + repeat('\xCD', 3) +
            repeat('\xC4', 3) + repeat('\xCD', 5) + repeat('\xC4', 8) + "\xB4\n";
  banner += lead + "\xB3" +
            format("   %sEnter %c%s%c to return to the Menu%s  ", left_fill.c_str(), '"', name.c_str(), '"',
                   right_fill.c_str()) +
            "\xB3\n";
  banner += lead + "\xB3" + format("           The time is %s            ", time_of_day.c_str()) + "\xB3\n";
  banner += lead + "\xC0" + repeat('\xC4', 43) + "\xD9\n";
  return banner;
}

void write_exit_batch(Zeltik& z) {
  z.config.program_start_name = std::string(trim_blanks(z.config.program_start_name.view()));
  z.kit.close_all_windows();
  BatchFile batch(z, "Echo off");
  batch.write(exit_banner(z.config.program_start_name.str(), time_text(z.platform.clock.now(), 1)));
  std::string exit_path = z.config.exit_program_path.str();
  // No menu program path is expanded after this one, unlike in a choice's exit run.
  expand_command(z, batch, exit_path, false, false);
  z.config.exit_program_path = exit_path;
  batch.close();
  orderly_end(z);
}

void quit_confirmation(Zeltik& z) {
  hide_mouse_pointer(z);
  install_clock_hook(z);
  define_navigation_hot_keys(z);
  if (z.run.quit_question_open) return;
  z.run.quit_question_open = true;

  DialogScope dialog(z, {.top = 9,
                         .left = 25,
                         .bottom = 13,
                         .right = 56,
                         .dress = DialogDress::Popup,
                         .end = DialogEnd::MainScreen});
  z.kit.set_text_attr(z.colour(Colour::InputWindowNormalText));
  z.kit.print("\n Quit ZELTIK, are you sure? ");
  z.kit.set_text_attr(z.colour(Colour::InputWindowEnhancedText));
  // The backspace puts the cursor back on the Y, which is also the default answer.
  z.kit.print("Y\b");
  z.keyboard.discard_typeahead();
  z.kit.show_text_cursor();
  if (read_one_of(z.platform, "YyNn", 'Y') == 'Y') {
    z.main.quit_flag = 1;
    write_exit_batch(z);
  }
  dialog.close();
  z.run.quit_question_open = false;
}

}  // namespace zk
