#pragma once
// The two ways the program ends: the fatal-error routine and the orderly end.

#include <string>

#include "platform/kit/window_kit.h"
#include "platform/os/file_replace.h"

namespace zk {

struct Zeltik;

constexpr int kFatalKitError = 1;   // the kit's text for its last error
constexpr int kFatalFileError = 3;  // "Could not open required file"

// Prints the code and its text on the restored terminal, then, when given,
// one more line that names the file or the cause and the way out, and ends
// the program with the code as exit code.
[[noreturn]] void fatal_error(Zeltik& z, int code, const std::string& advice = {});

// Ends the program at once with the exit code, leaving the text on the
// restored terminal; nothing is saved.
[[noreturn]] void end_program(Zeltik& z, int code, const std::string& console_text);

// Saves the run configuration unless the quit flag is set, clears the
// screen and ends the program with exit code 0.
[[noreturn]] void orderly_end(Zeltik& z);

// What the orderly end of an exit run says when the program was started by
// hand, not by its start batch.
inline constexpr const char* kChosenCommandsWait =
    "zeltik: the chosen commands are in DEFAULT.BAT; the start batch MENU runs them\n"
    "and brings the menu back after them (type MENU in the menu folder)\n";

// Ends the program through fatal error 3 unless the file was written,
// saying why it was not.
void check_written(Zeltik& z, const std::string& name, dos::WriteResult result);

// Ends the program through fatal error 3 when the file read is not trusted
// with commands (distrust is why, file_trust.h), saying whose it is and how
// to trust it.
void check_trusted(Zeltik& z, const std::string& name, const std::string& distrust);

// Opens a window, ending the program through fatal error 1 when it cannot.
WindowHandle open_window_or_die(Zeltik& z, int top, int left, int bottom, int right, BorderStyle border_style,
                                Attribute border_attr, Attribute inside_attr);

}  // namespace zk
