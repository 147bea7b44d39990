/*
 * Keeps the help definition and works out which category the viewer shows. Reading, setting or
 * clearing the current category first catches up with closed windows, because the kit does not
 * report them.
 */
#include "platform/help/help_facility.h"

#include <algorithm>

#include "platform/base/text_format.h"
#include "platform/help/help_viewer.h"

namespace zk {

// Leaves viewing_ alone, so a definition made while the viewer is open does not let the help key
// open a second one.
void HelpFacility::define(std::string file_name, keys::Key help_key, HelpColours colours,
                          std::function<void()> open_action) {
  file_name_ = upper_case(file_name);
  help_key_ = help_key;
  colours_ = colours;
  open_action_ = std::move(open_action);
  defined_ = true;
}

void HelpFacility::undefine() {
  defined_ = false;
  clear_categories();
}

void HelpFacility::set_category(int category) {
  // Must come first, so that the category is recorded under the window active now.
  follow_windows();
  current_ = category;
  if (seen_window_ != 0) window_categories_[seen_window_] = category;
}

bool HelpFacility::run_viewer_on(keys::Key key) {
  if (!opens_viewer(key)) return false;
  run_help_viewer(kit_, keyboard_, mouse_, *this);
  return true;
}

int HelpFacility::category() const {
  follow_windows();
  return current_;
}

bool HelpFacility::push_category(int category) {
  if (depth_ == kStackDepth) return false;
  stack_[static_cast<std::size_t>(depth_++)] = category;
  return true;
}

void HelpFacility::clear_categories() {
  // Catching up later could bring a closed window's successor's category back over the 0.
  follow_windows();
  depth_ = 0;
  current_ = 0;
}

int HelpFacility::category_to_show() const {
  if (const int current = category(); current != 0) return current;
  const auto end = stack_.rend();
  // end - depth_ is the top of the stack: with 5 and then 0 pushed, the 0 is skipped and 5 found.
  const auto found = std::find_if(end - depth_, end, [](int category) { return category != 0; });
  return found == end ? 0 : *found;
}

void HelpFacility::follow_windows() const {
  const WindowHandle active = kit_.active_window();
  if (active < seen_window_) {
    // If window 7 was seen last and 3 is active now, the records above 3 go and 3's category
    // returns.
    window_categories_.erase(window_categories_.upper_bound(active), window_categories_.end());
    const auto found = window_categories_.find(active);
    if (found != window_categories_.end() && found->second != 0) current_ = found->second;
  }
  seen_window_ = active;
}

}  // namespace zk
