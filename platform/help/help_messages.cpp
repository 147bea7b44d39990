/*
 * Builds the not-found texts, which share one closing prompt, and prints a message at the window's
 * cursor until a key comes.
 */
#include "platform/help/help_messages.h"

namespace zk {
namespace {

constexpr std::string_view kPressAKey = "\nPress a key to continue.";

}  // namespace

std::string help_file_not_found(std::string_view file_name) {
  return "Help file not found:  " + std::string(file_name) + std::string(kPressAKey);
}

std::string help_category_not_found(std::string_view category) {
  return "Help category not found:  " + std::string(category) + std::string(kPressAKey);
}

void tell_and_wait(WindowKit& kit, Keyboard& keyboard, Attribute attr, std::string_view message) {
  kit.set_text_attr(attr);
  kit.print(message);
  // The key only ends the wait; it is dropped and not handed to the caller.
  keyboard.read_key();
}

}  // namespace zk
