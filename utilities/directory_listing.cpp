#include "utilities/directory_listing.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/dialog_scope.h"
#include "core/form_helpers.h"
#include "core/help_categories.h"
#include "core/zeltik.h"
#include "platform/base/text_format.h"
#include "platform/kit/entry_form.h"
#include "utilities/utilities_state.h"
#include "utilities/utility_command_screen.h"

namespace zk {
namespace {

constexpr int kSpecWidth = 40;
constexpr int kColumns = 4;
constexpr int kLinesPerPage = 14;

// Only an entry whose attribute is the directory bit alone is shown as a
// directory and left out of the count, as the DOS listing did.
bool is_plain_directory(const DirectoryEntry& entry) { return entry.attribute == kDirectoryAttribute; }

// Asks for the filespec, starting with the last one; false when
// the user left with Esc.
bool ask_file_spec(Zeltik& z) {
  DialogScope dialog(z, {.top = 18,
                         .left = 19,
                         .bottom = 20,
                         .right = 62,
                         .title = "[ Filespec ]",
                         .dress = DialogDress::Shadow});
  std::string typed = z.utilities.file_spec.str();
  if (run_field_or_die(z, {.row = 0,
                           .col = 1,
                           .buffer = &typed,
                           .mask = std::string(kSpecWidth, 'W'),
                           .conversion = Conversion::Upper,
                           .start_mode = StartMode::TextClearedByFirstKey,
                           .help_category = help::kDirectoryListing}) != EntryForm::kAccepted)
    return false;
  z.utilities.file_spec = trim_blanks(typed);
  return true;
}

// The filespec for the DOS rules of the search: the slash, the system's
// path separator, kept as typed in the field, is a backslash there.
std::string dos_file_spec(std::string_view typed) {
  std::string in_dos_form(typed);
  std::replace(in_dos_form.begin(), in_dos_form.end(), '/', '\\');
  return in_dos_form;
}

// The label, or "None" when the search finds none, on the bottom border.
void show_volume_label(Zeltik& z) {
  const std::optional<std::string> label =
      z.platform.directories.volume_label(dos_file_spec(z.utilities.file_spec.view()));
  z.kit.border_text(BorderEdge::Bottom, 2, " Disk Volume Name: " + label.value_or("None") + " ",
                    z.colour(Colour::InputWindowBorder));
}

// " Press a key to continue....", then the key (Esc or a right click stops
// the listing); the next line writes over the prompt.
bool continue_after_pause(Zeltik& z, Attribute normal, Attribute enhanced) {
  z.kit.set_text_attr(enhanced);
  z.kit.print(" Press a key to continue....");
  z.kit.set_text_attr(normal);
  z.keyboard.discard_typeahead();
  const keys::Key key = z.keyboard.read_key_or_click();
  z.kit.print("\r");
  return keys::char_of(key) != keys::char_of(keys::kEsc);
}

// Lists the matching entries four to a line, pausing after every page; the
// number of files listed.
int list_entries(Zeltik& z, Attribute normal, Attribute enhanced) {
  const std::unique_ptr<DirectorySearch> search =
      z.platform.directories.search(dos_file_spec(z.utilities.file_spec.view()));
  std::optional<DirectoryEntry> entry = search->next();
  int files = 0;
  int lines = 0;
  while (entry) {
    std::string line = " ";
    for (int column = 0; column < kColumns; ++column) {
      if (column > 0) line += "  ";
      line += listing_column(entry);
      if (!entry) continue;
      if (!is_plain_directory(*entry)) ++files;
      entry = search->next();
    }
    z.kit.print(line + "\n");
    if (++lines < kLinesPerPage) continue;
    if (!continue_after_pause(z, normal, enhanced)) break;
    lines = 0;
  }
  return files;
}

}  // namespace

std::string listing_column(const std::optional<DirectoryEntry>& entry) {
  if (!entry) return std::string(12 + 5, ' ');
  return format("%-12s%s", entry->name.c_str(), is_plain_directory(*entry) ? "<DIR>" : "     ");
}

void directory_listing(Zeltik& z) {
  DialogSetup around = utility_scope(help::kDirectoryListing);
  around.show_text_cursor = true;
  const DialogScope scope(z, around);
  const bool asked = ask_file_spec(z);
  {
    DialogScope listing(z, {.top = 4, .left = 1, .bottom = 20, .right = 78, .title = "[ Directory ]"});
    if (asked) {
      const Attribute normal = z.colour(Colour::InputWindowNormalText);
      const Attribute enhanced = z.colour(Colour::InputWindowEnhancedText);
      z.kit.clear_window(normal);
      z.kit.set_text_attr(normal);
      show_volume_label(z);
      const int files = list_entries(z, normal, enhanced);
      z.kit.set_text_attr(enhanced);
      z.kit.print(format(" Files found:  %d  Press a key....", files));
      z.keyboard.read_key_or_click();
    }
    z.kit.hide_text_cursor();
  }
}

}  // namespace zk
