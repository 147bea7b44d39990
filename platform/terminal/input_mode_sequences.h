#pragma once
// The escape sequences that switch a terminal's input reports on and off:
// mouse reports, xterm's modifyOtherKeys and the kitty keyboard protocol.

namespace zk::input_modes {

inline constexpr char kKittyPop[] = "\x1b[<u";
inline constexpr char kKittyPush[] = "\x1b[>27u";  // 1 + 2 + 8 + 16: see enable_program_input
inline constexpr char kKittyQuery[] = "\x1b[?u";
inline constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
inline constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
inline constexpr char kOtherKeysOn[] = "\x1b[>4;1m";
// Without a value xterm puts modifyOtherKeys back to the user's own setting.
inline constexpr char kOtherKeysOff[] = "\x1b[>4m";

}  // namespace zk::input_modes
