/*
 * Finds an error's text by using its code as an index into a fixed table, so the order of the
 * texts must follow the numbers of the enum.
 */
#include "platform/kit/kit_errors.h"

#include <array>

namespace zk {

const char* kit_error_text(KitError error) {
  static constexpr std::array<const char*, 27> kTexts = {
      "No error",
      "Escape key was pressed",
      "Memory allocation error",
      "Record not found",
      "No active window",
      "Invalid coordinates",
      "Invalid format string",
      "No input fields defined",
      "String is too long",
      "Invalid box type",
      "Window has no border",
      "No hidden windows",
      "Window is not hidden",
      "No selectable menu items",
      "No menu items defined",
      "No end of menu specified",
      "No menu defined",
      "No begin of menu specified",
      "No form defined",
      "No begin of form specified",
      "No help record defined",
      "Help stack overflow",
      "Help stack underflow",
      "DOS error",
      "No files matched filespec",
      "Invalid tag identifier",
      "Path invalid or not found",
  };
  // As unsigned, a negative code becomes a very large index, so one comparison covers both ends:
  // -1 and 27 both give "Unknown error".
  const auto index = static_cast<unsigned>(error);
  return index < kTexts.size() ? kTexts[index] : "Unknown error";
}

}  // namespace zk
