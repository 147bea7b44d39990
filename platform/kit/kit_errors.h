#pragma once
// The window kit's error codes; the fatal-error routine prints their texts.

namespace zk {

enum class KitError {
  None = 0,
  EscapePressed = 1,
  MemoryAllocation = 2,
  RecordNotFound = 3,
  NoActiveWindow = 4,
  InvalidCoordinates = 5,
  InvalidFormat = 6,
  NoInputFields = 7,
  StringTooLong = 8,
  InvalidBoxType = 9,
  NoBorder = 10,
  NoHiddenWindows = 11,
  WindowNotHidden = 12,
  NoSelectableItems = 13,
  NoMenuItems = 14,
  NoEndOfMenu = 15,
  NoMenuDefined = 16,
  NoBeginOfMenu = 17,
  NoFormDefined = 18,
  NoBeginOfForm = 19,
  NoHelpRecord = 20,
  HelpStackOverflow = 21,
  HelpStackUnderflow = 22,
  DosError = 23,
  NoFilesMatched = 24,
  InvalidTag = 25,
  PathInvalid = 26,
};

// The text for a code; an unknown code gives "Unknown error".
const char* kit_error_text(KitError error);

}  // namespace zk
